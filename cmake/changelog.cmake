# The Debian changelog, made from CHANGES.md at configure time: each
# "## VERSION (DATE)" section becomes an entry, each "- " item a "  * "
# line, its following lines indented under it. The newest entry must be
# the project's version.
#
#   graflip (2.1.0) unstable; urgency=medium
#
#     * A run replaces all of its files or none: ...
#
#    -- GRAFLIP developers <graflip@example.org>  Thu, 24 Dec 2026 12:00:00 +0000
function(graflip_debian_changelog changes maintainer out)
  file(STRINGS ${changes} lines)
  set(text "")
  set(first_version "")
  set(in_entry FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([^ ]+) \\(([^)]+)\\)$")
      if(in_entry)
        string(APPEND text "\n -- ${maintainer}  ${date} 12:00:00 +0000\n\n")
      endif()
      set(version ${CMAKE_MATCH_1})
      set(date ${CMAKE_MATCH_2})
      if(NOT first_version)
        set(first_version ${version})
      endif()
      string(APPEND text "${CMAKE_PROJECT_NAME} (${version}) unstable; urgency=medium\n\n")
      set(in_entry TRUE)
    elseif(in_entry AND line MATCHES "^- (.*)$")
      string(APPEND text "  * ${CMAKE_MATCH_1}\n")
    elseif(in_entry AND line MATCHES "^  +(.*)$")
      string(APPEND text "    ${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
  if(in_entry)
    string(APPEND text "\n -- ${maintainer}  ${date} 12:00:00 +0000\n")
  endif()
  if(NOT first_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "CHANGES.md's newest entry is ${first_version}, the project is ${PROJECT_VERSION}")
  endif()
  file(WRITE ${out} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changes})
endfunction()
