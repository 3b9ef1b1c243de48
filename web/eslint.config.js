// The lint of the site's scripts (web/*.js): the recommended rules, no
// function over 60 lines, each script with the globals of where it runs.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    files: ['*.js'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      globals: globals.browser,
    },
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      'max-lines-per-function': ['error', { max: 60, skipBlankLines: false, skipComments: false }],
      'no-unused-vars': ['error', { args: 'all', caughtErrors: 'all' }],
      eqeqeq: 'error',
      'no-var': 'error',
      'prefer-const': 'error',
    },
  },
  {
    // Runs in the service worker's scope, as a classic script.
    files: ['service_worker.js'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  {
    // Joined into the program's JavaScript after the runtime, in its scope:
    // the names it uses are the runtime's.
    files: ['run_main.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        Module: 'readonly',
        ExitStatus: 'readonly',
        quit_: 'writable',
        exit: 'readonly',
        thisProgram: 'readonly',
        _malloc: 'readonly',
        lengthBytesUTF8: 'readonly',
        stringToUTF8: 'readonly',
        HEAP32: 'readonly',
        HEAPU8: 'readonly',
        ccall: 'readonly',
        FS: 'readonly',
      },
    },
    rules: { 'no-var': 'off' },
  },
  {
    // Run by the build under node; package.js, which it imports, runs in both.
    files: ['eslint.config.js', 'write_packages.mjs'],
    languageOptions: { globals: globals.node },
  },
  {
    // Run by node at build time.
    files: ['compress.js', 'minify_css.js'],
    languageOptions: { sourceType: 'commonjs', globals: globals.node },
  },
];
