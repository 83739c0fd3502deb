# The warnings the project's own code is kept clean of, for the Linux and the Windows build alike.
# Third-party code added before this file is included (GoogleTest's sources) does not get them.
# CI turns GLYPHFEED_WERROR on so that a new warning fails it; a plain build leaves it off, so that
# a newer compiler's new warning does not stop a user's build.
option(GLYPHFEED_WERROR "Treat the project's warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wpedantic -Wold-style-cast
                    $<$<BOOL:${GLYPHFEED_WERROR}>:-Werror>)
