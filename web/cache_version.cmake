# Writes the site's service worker from its template: the cache is named
# after a hash of every other file of the site, so a build that changes any
# of them replaces the cache.
#
#   cmake -DSITE=<site folder> -DTEMPLATE=<service_worker.js> -P cache_version.cmake
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM names service_worker.js)
list(SORT names)
set(hashes "")
set(listed "")
foreach(name IN LISTS names)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
  list(APPEND listed "${name}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
list(JOIN listed " " SITE_FILES)
set(SITE_VERSION ${version})
configure_file(${TEMPLATE} ${SITE}/service_worker.js @ONLY)
