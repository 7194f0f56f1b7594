# Turns the console fonts into the VGA fonts of code page 437, as a C++ source.
# Usage: cmake -DFONT_DIR=/usr/share/consolefonts -DWORK_DIR=... -DOUTPUT=Fonts.cpp -P MakeFonts.cmake
#
# default8x16 is complete CP437. The 8x8 and 8x14 cp865 fonts are CP437 but for 0x9B, 0x9D and 0xAF
# (the Nordic letters); the CP437 glyphs there (cent, yen, right guillemet) are taken from cp850,
# which keeps them at 0xBD, 0xBE and 0xAF.

function(read_psf1_glyphs name height out_var)
    set(packed "${FONT_DIR}/${name}.psf.gz")
    if(NOT EXISTS "${packed}")
        message(FATAL_ERROR "Console font ${packed} is missing: install the console-data package.")
    endif()
    set(raw "${WORK_DIR}/${name}.psf")
    execute_process(COMMAND gzip -dc "${packed}" OUTPUT_FILE "${raw}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "Could not unpack ${packed}")
    endif()
    file(READ "${raw}" header LIMIT 4 HEX)
    string(SUBSTRING "${header}" 0 4 magic)
    string(SUBSTRING "${header}" 6 2 size_hex)
    math(EXPR size "0x${size_hex}")
    if(NOT magic STREQUAL "3604" OR NOT size EQUAL height)
        message(FATAL_ERROR "${raw} is not a PSF1 font of height ${height}")
    endif()
    math(EXPR length "256 * ${height}")
    file(READ "${raw}" glyphs OFFSET 4 LIMIT ${length} HEX)
    set(${out_var} "${glyphs}" PARENT_SCOPE)
endfunction()

# Replaces glyph `to` of the hex string in `var` by glyph `from` of `source`.
function(take_glyph var source from to height)
    math(EXPR hex_len "${height} * 2")
    math(EXPR from_at "${from} * ${hex_len}")
    math(EXPR to_at "${to} * ${hex_len}")
    math(EXPR after_at "${to_at} + ${hex_len}")
    string(SUBSTRING "${source}" ${from_at} ${hex_len} glyph)
    string(SUBSTRING "${${var}}" 0 ${to_at} before)
    string(SUBSTRING "${${var}}" ${after_at} -1 after)
    set(${var} "${before}${glyph}${after}" PARENT_SCOPE)
endfunction()

function(cp437_from_cp865 height out_var)
    read_psf1_glyphs("cp865-8x${height}" ${height} nordic)
    read_psf1_glyphs("cp850-8x${height}" ${height} western)
    take_glyph(nordic "${western}" 189 155 ${height}) # cent
    take_glyph(nordic "${western}" 190 157 ${height}) # yen
    take_glyph(nordic "${western}" 175 175 ${height}) # right guillemet
    set(${out_var} "${nordic}" PARENT_SCOPE)
endfunction()

function(as_c_array hex out_var)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    set(${out_var} "${bytes}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${WORK_DIR}")
read_psf1_glyphs(default8x16 16 glyphs16)
cp437_from_cp865(8 glyphs8)
cp437_from_cp865(14 glyphs14)
as_c_array("${glyphs8}" array8)
as_c_array("${glyphs14}" array14)
as_c_array("${glyphs16}" array16)

file(WRITE "${OUTPUT}.tmp" "// Generated at build time from the console fonts; do not edit.
#include \"display/Font.h\"
namespace drowsel {
namespace {
const std::uint8_t glyphs8[] = {${array8}};
const std::uint8_t glyphs14[] = {${array14}};
const std::uint8_t glyphs16[] = {${array16}};
} // namespace
const Font& font8x8() { static const Font font{8, glyphs8}; return font; }
const Font& font8x14() { static const Font font{14, glyphs14}; return font; }
const Font& font8x16() { static const Font font{16, glyphs16}; return font; }
} // namespace drowsel
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
