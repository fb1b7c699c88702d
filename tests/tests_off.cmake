# The one test of a build configured without the tests: it fails, saying so and how to
# configure the build with them. Run by ctest as cmake -DBUILD=... -DSOURCE=... -P tests_off.cmake.
message(FATAL_ERROR "this build folder (${BUILD}) was configured without the tests (MROWLIX_TESTS=OFF, as "
  "scripts/play and a package build do); switch them on and build:\n"
  "  cmake -S ${SOURCE} -B ${BUILD} -DMROWLIX_TESTS=ON && cmake --build ${BUILD} -j2")
