# Builds one player script from the start both players share and the
# player's own part:
#   cmake -DSTART=start.js -DPART=animation.js -DOUTPUT=out/animation.js -P join.cmake
# The part opens with its leading comment, then a line "//@start TYPE CLASS"
# naming the type of the data block it reads and the class of the fragments
# it plays, then the rest of the player. The result is start.js with its
# line "//@intro" replaced by that comment, "@type@" by TYPE and "@class@" by
# CLASS, followed by the rest of the part.
cmake_minimum_required(VERSION 3.16)
file(READ "${START}" start)
file(READ "${PART}" part)
string(FIND "${part}" "//@start " marker)
if(marker EQUAL -1)
  message(FATAL_ERROR "${PART} has no //@start line")
endif()
string(SUBSTRING "${part}" 0 ${marker} intro)
string(SUBSTRING "${part}" ${marker} -1 rest)
string(FIND "${rest}" "\n" lineEnd)
math(EXPR wordsLength "${lineEnd} - 9")
string(SUBSTRING "${rest}" 9 ${wordsLength} words)
string(REPLACE " " ";" words "${words}")
list(LENGTH words wordCount)
if(NOT wordCount EQUAL 2)
  message(FATAL_ERROR "${PART}: the //@start line names a type and a class")
endif()
list(GET words 0 type)
list(GET words 1 class)
math(EXPR restStart "${lineEnd} + 1")
string(SUBSTRING "${rest}" ${restStart} -1 rest)
string(FIND "${start}" "//@intro\n" introAt)
if(introAt EQUAL -1)
  message(FATAL_ERROR "${START} has no //@intro line")
endif()
string(REPLACE "//@intro\n" "${intro}" start "${start}")
string(REPLACE "@type@" "${type}" start "${start}")
string(REPLACE "@class@" "${class}" start "${start}")
file(WRITE "${OUTPUT}.new" "${start}${rest}")
# Only a changed script is written, so that the resources are rebuilt only
# when it changes.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
