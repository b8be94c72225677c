# Copies the driver's resource script with "[T] " in front of every string-table text.
file(READ ${INPUT} text)
string(REGEX REPLACE "\n    ([0-9]+) \"" "\n    \\1 \"[T] " text "${text}")
file(WRITE ${OUTPUT} "${text}")
