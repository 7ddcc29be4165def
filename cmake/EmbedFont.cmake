# Writes OUT, a C++ source holding the bytes of the font file IN, so the program
# always has one font it can draw with, whatever happens to its asset folder.
#   cmake -DIN=font.otf -DOUT=BuiltinFontData.cpp -P EmbedFont.cmake
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR count "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT}.tmp
  "// Generated from ${IN} by cmake/EmbedFont.cmake.\n"
  "#include \"engine/BuiltinFont.h\"\n\n"
  "namespace eng {\nnamespace {\n"
  "const unsigned char kBytes[${count}] = {\n${bytes}\n};\n}  // namespace\n\n"
  "std::string_view builtinFontData() {\n"
  "    return {reinterpret_cast<const char*>(kBytes), sizeof kBytes};\n}\n\n"
  "}  // namespace eng\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
