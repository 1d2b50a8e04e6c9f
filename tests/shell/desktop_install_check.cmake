# Installs the program's desktop files into a temporary prefix, as
# "cmake --install" puts them, and checks them as the desktop reads them:
# the entry passes desktop-file-validate, the file kinds build a MIME
# database that maps the program's file names to its types, and the icon is
# there in every size.
# Arguments: BUILD (the build tree), PREFIX (scratch), VALIDATE and
# UPDATE_MIME (the two tools).
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" --component desktop
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install of the desktop files failed")
endif()

set(entry "${PREFIX}/share/applications/zantrel.desktop")
execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR out MATCHES "error")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
file(READ "${entry}" text)
if(NOT text MATCHES "Exec=zantrel %f" OR NOT text MATCHES "MimeType=application/x-zantrel-document;")
  message(FATAL_ERROR "the desktop entry does not open documents with the program")
endif()

execute_process(COMMAND "${UPDATE_MIME}" "${PREFIX}/share/mime" RESULT_VARIABLE rc ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "update-mime-database: ${out}")
endif()
file(READ "${PREFIX}/share/mime/globs2" globs)
foreach(pair "application/x-zantrel-document:\\*\\.zdoc" "application/x-zantrel-cutjob:\\*\\.cutjob"
             "application/x-zantrel-3d-font:\\*\\.f3d" "application/x-zantrel-page:\\*\\.zpage"
             "application/x-zantrel-effect-preset:\\*\\.fxp" "application/x-zantrel-clipart:\\*\\.zclip")
  if(NOT globs MATCHES "${pair}")
    message(FATAL_ERROR "the MIME database lacks ${pair}")
  endif()
endforeach()

foreach(size 16 24 32 48)
  if(NOT EXISTS "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/zantrel.png")
    message(FATAL_ERROR "no ${size} pixel icon")
  endif()
endforeach()
