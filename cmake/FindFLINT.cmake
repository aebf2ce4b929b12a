# FLINT with the GMP and MPFR it is built on, as the imported target FLINT::FLINT. A prefix of
# libraries built elsewhere (the Windows build's) is given by FLINT_ROOT or CMAKE_PREFIX_PATH;
# FLINT ships no pkg-config file of its own, so the three are looked for by name.
find_path(FLINT_INCLUDE_DIR flint/fmpz_mat.h HINTS ${FLINT_ROOT} PATH_SUFFIXES include)
find_path(GMP_INCLUDE_DIR gmp.h HINTS ${FLINT_ROOT} PATH_SUFFIXES include)
find_library(FLINT_LIBRARY NAMES flint HINTS ${FLINT_ROOT} PATH_SUFFIXES lib)
find_library(MPFR_LIBRARY NAMES mpfr HINTS ${FLINT_ROOT} PATH_SUFFIXES lib)
find_library(GMP_LIBRARY NAMES gmp HINTS ${FLINT_ROOT} PATH_SUFFIXES lib)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(FLINT
  REQUIRED_VARS FLINT_LIBRARY MPFR_LIBRARY GMP_LIBRARY FLINT_INCLUDE_DIR GMP_INCLUDE_DIR)

if(FLINT_FOUND AND NOT TARGET FLINT::FLINT)
  add_library(FLINT::FLINT INTERFACE IMPORTED)
  set_target_properties(FLINT::FLINT PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${FLINT_INCLUDE_DIR};${GMP_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${FLINT_LIBRARY};${MPFR_LIBRARY};${GMP_LIBRARY}")
endif()
mark_as_advanced(FLINT_INCLUDE_DIR GMP_INCLUDE_DIR FLINT_LIBRARY MPFR_LIBRARY GMP_LIBRARY)
