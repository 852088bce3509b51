# embed_binary(<target> <symbol> <file>)
# Links <file> into <target> as read-only data between the C symbols
# <symbol>_start and <symbol>_end, with no copy and no conversion at build or
# run time (see src/platform/embedded.h).
function(embed_binary target symbol file)
  get_filename_component(file "${file}" ABSOLUTE)
  set(asm "${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.S")
  file(CONFIGURE OUTPUT "${asm}" CONTENT [=[
#define CONCAT1(a, b) a##b
#define CONCAT(a, b) CONCAT1(a, b)
#define SYM(x) CONCAT(__USER_LABEL_PREFIX__, x)
#if defined(_WIN32)
  .section .rdata,"dr"
#else
  .section .rodata
#endif
  .globl SYM(@symbol@_start)
  .globl SYM(@symbol@_end)
  .balign 16
SYM(@symbol@_start):
  .incbin "@file@"
SYM(@symbol@_end):
  .byte 0
#if !defined(_WIN32)
  .section .note.GNU-stack,"",%progbits
#endif
]=] @ONLY)
  set_source_files_properties("${asm}" PROPERTIES OBJECT_DEPENDS "${file}")
  target_sources(${target} PRIVATE "${asm}")
endfunction()
