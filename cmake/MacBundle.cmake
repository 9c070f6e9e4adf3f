# The macOS application bundle: Info.plist, icon, Qt deployed inside, sandbox entitlements, hardened
# runtime and signing. The deployment target and architecture are set before project().
set(QUELMAR_BUNDLE_IDENTIFIER "com.quelmar.Quelmar" CACHE STRING "Bundle identifier of the macOS application")
set(QUELMAR_CODESIGN_IDENTITY "-" CACHE STRING "codesign identity for the macOS bundle (\"-\" signs ad hoc)")

set(QUELMAR_MACOS_DIR ${CMAKE_CURRENT_LIST_DIR}/macos)
set(QUELMAR_ENTITLEMENTS ${QUELMAR_MACOS_DIR}/Quelmar.entitlements)
# Made from the logo by tools/app_icon: app_icon assets/images/quelmar_logo_b2.svg cmake/macos/Quelmar.icns
set(QUELMAR_APP_ICON ${QUELMAR_MACOS_DIR}/Quelmar.icns)
# Configured on every platform, so the tests read the very file the bundle gets.
set(QUELMAR_INFO_PLIST ${PROJECT_BINARY_DIR}/macos/Info.plist)
configure_file(${QUELMAR_MACOS_DIR}/Info.plist.in ${QUELMAR_INFO_PLIST} @ONLY)

# Makes target a signed application bundle; does nothing outside macOS.
function(quelmar_macos_bundle target)
  if(NOT APPLE)
    return()
  endif()
  target_sources(${target} PRIVATE ${QUELMAR_APP_ICON})
  set_source_files_properties(${QUELMAR_APP_ICON} PROPERTIES MACOSX_PACKAGE_LOCATION Resources)
  set_target_properties(${target} PROPERTIES
    MACOSX_BUNDLE TRUE
    MACOSX_BUNDLE_INFO_PLIST ${QUELMAR_INFO_PLIST}
    XCODE_ATTRIBUTE_PRODUCT_BUNDLE_IDENTIFIER ${QUELMAR_BUNDLE_IDENTIFIER}
    XCODE_ATTRIBUTE_ENABLE_HARDENED_RUNTIME YES
    XCODE_ATTRIBUTE_CODE_SIGN_ENTITLEMENTS ${QUELMAR_ENTITLEMENTS}
    XCODE_ATTRIBUTE_CODE_SIGN_IDENTITY ${QUELMAR_CODESIGN_IDENTITY})
  find_program(QUELMAR_CODESIGN codesign REQUIRED)
  find_program(QUELMAR_MACDEPLOYQT macdeployqt HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" REQUIRED)
  # First Qt's frameworks and plug-ins, the QML modules the views import (found from the QML
  # files) and the other libraries are copied into the bundle and signed with the same identity:
  # under the hardened runtime the program loads no code signed by anyone else. Then the bundle
  # itself is signed, with the sandbox's entitlements as part of the signature.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${QUELMAR_MACDEPLOYQT} $<TARGET_BUNDLE_DIR:${target}> -qmldir=${PROJECT_SOURCE_DIR}/app/src
            -always-overwrite -hardened-runtime -codesign=${QUELMAR_CODESIGN_IDENTITY}
    COMMAND ${QUELMAR_CODESIGN} --force --options runtime --entitlements ${QUELMAR_ENTITLEMENTS}
            --sign ${QUELMAR_CODESIGN_IDENTITY} $<TARGET_BUNDLE_DIR:${target}>
    COMMENT "Deploying Qt into ${target}.app and signing it (${QUELMAR_CODESIGN_IDENTITY})"
    VERBATIM)
endfunction()
