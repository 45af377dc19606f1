# Writes COPY: SOURCE with the return type "void" of main read as "int "
# (the same length, so columns stay right), after a #line that names
# SOURCE for the diagnostics. Run by plotshow_add_legacy_executable.
file(READ "${SOURCE}" text)
string(REGEX REPLACE "(^|[^A-Za-z0-9_])void([ \t\r\n]+main[ \t\r\n]*\\()" "\\1int \\2" text "${text}")
string(REPLACE "\\" "\\\\" quoted "${SOURCE}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
file(WRITE "${COPY}" "#line 1 \"${quoted}\"\n${text}")
