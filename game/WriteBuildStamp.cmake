# Writes the source of BuildStamp() with the time of this build, as "Sep 16 2011 15:17:21".
string(TIMESTAMP stamp "%b %d %Y %H:%M:%S")
file(WRITE "${OUTPUT}" "#include \"BuildStamp.h\"\n\nstd::string BuildStamp()\n{\n    return \"${stamp}\";\n}\n")
