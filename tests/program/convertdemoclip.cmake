# The 32-bit program must be a 32-bit executable and convert the demo clip unattended into Ogg video
# (Theora, Vorbis); EMULATOR, when given, starts it (qemu-i386 where the kernel cannot).
#   cmake -DPROGRAM=<kavrinApp> [-DEMULATOR=<qemu-i386>] -DWORK_DIR=<scratch> -P convertdemoclip.cmake
file(READ ${PROGRAM} elf LIMIT 5 HEX)
if(NOT elf STREQUAL "7f454c4601")
    message(FATAL_ERROR "${PROGRAM} is no 32-bit ELF executable (it starts with ${elf})")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# The clip scripts/demo makes.
execute_process(COMMAND ffmpeg -hide_banner -loglevel error -nostdin -y
        -f lavfi -i testsrc=size=320x240:rate=25:duration=5
        -f lavfi -i sine=frequency=440:sample_rate=44100:duration=5
        -c:v mpeg4 -q:v 5 -c:a aac -shortest ${WORK_DIR}/sample.mp4
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ffmpeg could not make the clip: ${status}")
endif()

# No display: the unattended run draws offscreen by itself.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
        ${EMULATOR} ${PROGRAM} -AUTOCONVERT -AUTOCLOSE -OVERWRITE=1 -OUTDIR=${WORK_DIR} ${WORK_DIR}/sample.mp4
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 600)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the program ended with ${status}:\n${output}")
endif()
execute_process(COMMAND ffprobe -v error -show_entries stream=codec_name -of csv=p=0 ${WORK_DIR}/sample.ogv
    OUTPUT_VARIABLE codecs RESULT_VARIABLE status)
string(REPLACE "\n" ";" codecs "${codecs}")
list(REMOVE_ITEM codecs "")
if(NOT status EQUAL 0 OR NOT codecs STREQUAL "theora;vorbis")
    message(FATAL_ERROR "sample.ogv holds \"${codecs}\", not Theora video and Vorbis audio")
endif()
message(STATUS "${PROGRAM} converted the clip")
