# The packages for a learning platform (web/package.js): the zip library
# and the modules that make a package, copied into the site, the names of
# the site's files that a package holds (site_files.js), and both packages
# with the form's defaults, written by the same module under node, beside
# the site: seltrace-scorm12.zip and seltrace-scorm2004.zip.
set(fflate_module ${npm_dir}/node_modules/fflate/esm/browser.js)
add_custom_command(
  OUTPUT ${SELTRACE_SITE_DIR}/fflate.js
  COMMAND ${CMAKE_COMMAND} -E copy ${fflate_module} ${SELTRACE_SITE_DIR}/fflate.js
  # The npm step installs it with the terminal.
  DEPENDS ${xterm_dir}/lib/xterm.mjs
  VERBATIM
)
add_custom_command(
  OUTPUT ${SELTRACE_SITE_DIR}/package.js
  COMMAND ${SELTRACE_NODE} ${terser} ${CMAKE_CURRENT_SOURCE_DIR}/package.js --module --compress passes=2 --mangle
          --output ${SELTRACE_SITE_DIR}/package.js
  DEPENDS package.js ${terser}
  VERBATIM
)
list(APPEND site_files ${SELTRACE_SITE_DIR}/fflate.js ${SELTRACE_SITE_DIR}/package.js)

# A package holds the learners' files of the site, those its worker keeps
# from the first visit: not the worker itself (a platform serves the files),
# the precompressed copies, or the class summary's page and module.
set(package_names site_files.js)
set(summary_names summary.js seltrace_summary.js seltrace_summary.wasm)
foreach(file ${site_files})
  get_filename_component(name ${file} NAME)
  if(NOT name MATCHES "\\.(gz|br)$" AND NOT name IN_LIST summary_names)
    list(APPEND package_names ${name})
  endif()
endforeach()
list(SORT package_names)
list(JOIN package_names "', '" quoted_names)
file(CONFIGURE OUTPUT ${SELTRACE_SITE_DIR}/site_files.js
  CONTENT "// The site's files that a package for a learning platform holds, written by the build.\nexport const site_files = ['${quoted_names}'];\n")
list(APPEND site_files ${SELTRACE_SITE_DIR}/site_files.js)

set(package_zips ${PROJECT_BINARY_DIR}/seltrace-scorm12.zip ${PROJECT_BINARY_DIR}/seltrace-scorm2004.zip)
set(package_inputs)
foreach(name ${package_names})
  list(APPEND package_inputs ${SELTRACE_SITE_DIR}/${name})
endforeach()
add_custom_command(
  OUTPUT ${package_zips}
  COMMAND ${SELTRACE_NODE} --disable-warning=MODULE_TYPELESS_PACKAGE_JSON
          ${CMAKE_CURRENT_SOURCE_DIR}/write_packages.mjs ${SELTRACE_SITE_DIR} ${PROJECT_BINARY_DIR}
  DEPENDS ${package_inputs} write_packages.mjs
  COMMENT "Writing the packages for a learning platform"
  VERBATIM
)
add_custom_target(platform_packages ALL DEPENDS ${package_zips})
