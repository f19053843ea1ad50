# The player's download Kolmun-<version>-win32.zip (target "release").
if(NOT WIN32)
  return()
endif()

# Only the 32-bit program is shipped; the 64-bit build exists to be tested under Wine.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
  return()
endif()

# The release carries the version the Info box names (1.2), not the version resource's fixed part.
set(KOLMUN_RELEASE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(release_name Kolmun-${KOLMUN_RELEASE_VERSION}-win32)
set(release_dir ${CMAKE_BINARY_DIR}/release/${release_name})
set(release_zip ${CMAKE_BINARY_DIR}/${release_name}.zip)
# The archive is packed by a tool of ours: cmake's own zip writer stores the packing time, owner and
# time zone, so two builds would never give the same bytes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Windows line ends for Notepad; the readme is UTF-8 with a byte-order mark, which every Windows
# shows correctly whatever its ANSI code page.
configure_file(${PROJECT_SOURCE_DIR}/packaging/LIESMICH.txt ${release_dir}/LIESMICH.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${release_dir}/LICENSE @ONLY NEWLINE_STYLE CRLF)

add_custom_command(
  OUTPUT ${release_zip}
  # strip writes the time it runs into the PE header unless SOURCE_DATE_EPOCH names one; zero is
  # what the linker leaves there.
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
          ${CMAKE_STRIP} --strip-all -o ${release_dir}/Kolmun.exe $<TARGET_FILE:Kolmun>
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_zip.py ${release_zip} Kolmun.exe LIESMICH.txt LICENSE
  WORKING_DIRECTORY ${release_dir}
  DEPENDS Kolmun ${release_dir}/LIESMICH.txt ${release_dir}/LICENSE ${PROJECT_SOURCE_DIR}/tools/make_zip.py
  COMMENT "Packing ${release_name}.zip"
  VERBATIM)
add_custom_target(release DEPENDS ${release_zip})
