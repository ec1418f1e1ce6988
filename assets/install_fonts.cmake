# Run by cmake --install: the font files fonts.txt names, each once however many names share it.
file(STRINGS "${QUABRIX_INSTALL_ASSETS_FROM}/fonts.txt" lines REGEX "^[^#]")
set(files "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "[^ ]+$" file "${line}")
  list(APPEND files "${file}")
endforeach()
list(REMOVE_DUPLICATES files)
foreach(file IN LISTS files)
  get_filename_component(dir "${file}" DIRECTORY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${QUABRIX_INSTALL_ASSETS_TO}/${dir}" TYPE FILE
       FILES "${QUABRIX_INSTALL_ASSETS_FROM}/${file}")
endforeach()
