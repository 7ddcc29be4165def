# Writes OUT, a C++ source holding the bytes of the file IN, handed out by
# NAMESPACE::FUNCTION() (declared in HEADER), so the program carries what it must
# never be without (its last-resort font, its window icon) whatever happens to its
# asset folder.
#   cmake -DIN=font.otf -DOUT=BuiltinFontData.cpp -DHEADER=engine/BuiltinFont.h
#         -DNAMESPACE=eng -DFUNCTION=builtinFontData -P EmbedFile.cmake
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR count "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n" bytes "${bytes}")
get_filename_component(name ${IN} NAME)
file(WRITE ${OUT}.tmp
  "// Generated from ${name} by cmake/EmbedFile.cmake.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace ${NAMESPACE} {\nnamespace {\n"
  "const unsigned char kBytes[${count}] = {\n${bytes}\n};\n}  // namespace\n\n"
  "std::string_view ${FUNCTION}() {\n"
  "    return {reinterpret_cast<const char*>(kBytes), sizeof kBytes};\n}\n\n"
  "}  // namespace ${NAMESPACE}\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
