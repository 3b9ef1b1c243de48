# Writes the site's service worker from its template: the cache is named
# after a hash of every other file of the site, so a build that changes any
# of them replaces the cache. The worker fetches the learner's files when it
# is installed; the summary page's own (its script and module) it keeps
# when that page first loads them, so that a learner's visit fetches none
# of them. The precompressed copies (.gz, .br) are for static servers: the
# browser gets each file once, decoded.
#
#   cmake -DSITE=<site folder> -DTEMPLATE=<service_worker.js> -P cache_version.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(FILTER names EXCLUDE REGEX "\\.(gz|br)$")
list(REMOVE_ITEM names service_worker.js)
list(SORT names)
set(summary_names summary.js seltrace_summary.js seltrace_summary.wasm)
set(hashes "")
set(listed "")
set(later "")
foreach(name IN LISTS names)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
  if(name IN_LIST summary_names)
    list(APPEND later "${name}")
  else()
    list(APPEND listed "${name}")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
list(JOIN listed " " SITE_FILES)
list(JOIN later " " LATER_FILES)
set(SITE_VERSION ${version})
configure_file(${TEMPLATE} ${SITE}/service_worker.js @ONLY)
