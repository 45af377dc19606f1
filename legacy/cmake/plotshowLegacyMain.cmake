# Writes COPY: SOURCE behind a #line that names it for the diagnostics
# (the name as a C string, its backslashes, quotes and line ends escaped).
# When SOURCE declares "void main", its main is renamed by a macro and
# legacy_void_main.h follows it, whose real main calls it and returns 0.
# Run by plotshow_add_legacy_executable; the wrappers do the same.
file(READ "${SOURCE}" text)
string(REPLACE "\\" "\\\\" quoted "${SOURCE}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "\r" "\\r" quoted "${quoted}")
string(REPLACE "\n" "\\n" quoted "${quoted}")
if(text MATCHES "(^|[^A-Za-z0-9_])void[ \t\r\n]+main[ \t\r\n]*\\(")
  file(WRITE "${COPY}" "#define main plotshow_legacy_void_main\n#line 1 \"${quoted}\"\n${text}\n#include <legacy_void_main.h>\n")
else()
  file(WRITE "${COPY}" "#line 1 \"${quoted}\"\n${text}")
endif()
