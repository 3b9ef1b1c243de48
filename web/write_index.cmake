# Writes the site's index.html from its template: a preload of each module
# every page loads, and the style sheets in the page itself, so that the
# first paint waits for no other file.
#
#   cmake -DTEMPLATE=<index.html> -DOUTPUT=<site>/index.html -DMODULES=<a,b,...> -DSTYLES=<a.css,b.css,...> -P write_index.cmake
string(REPLACE "," ";" modules "${MODULES}")
string(REPLACE "," ";" styles "${STYLES}")
set(MODULE_PRELOADS "")
foreach(module IN LISTS modules)
  string(APPEND MODULE_PRELOADS "<link rel=\"modulepreload\" href=\"${module}\">\n")
endforeach()
string(STRIP "${MODULE_PRELOADS}" MODULE_PRELOADS)
set(PAGE_STYLES "")
foreach(style IN LISTS styles)
  file(READ ${style} text)
  string(APPEND PAGE_STYLES "${text}")
endforeach()
string(STRIP "${PAGE_STYLES}" PAGE_STYLES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
