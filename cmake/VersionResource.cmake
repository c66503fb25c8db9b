# The executable's version resource and application manifest, both from the project version.
set(PAUZARO_RES_DIR ${CMAKE_BINARY_DIR}/generated/res)
set(PAUZARO_VERSION_QUAD_DOTS ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
configure_file(${CMAKE_SOURCE_DIR}/res/version.h.in ${PAUZARO_RES_DIR}/version.h @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/res/pauzaro.manifest.in ${PAUZARO_RES_DIR}/pauzaro.manifest @ONLY)

# windres finds both the header and the manifest through the include path; it reports no
# dependencies of its own, so they are listed here.
target_include_directories(pauzaro PRIVATE ${PAUZARO_RES_DIR})
set_source_files_properties(${CMAKE_SOURCE_DIR}/res/app.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_SOURCE_DIR}/res/app.ico;${PAUZARO_RES_DIR}/version.h;${PAUZARO_RES_DIR}/pauzaro.manifest")
