; The Windows installer: for the user alone, without administrator rights, into
; %LOCALAPPDATA%\Programs\Tavrel, with a Start-menu link, "Open with" for .txt and .csv and an
; uninstaller, all under HKCU. Built by `make windows-installer` from a folder of the files to
; install: makensis -DSTAGE=folder -DVERSION=x.y -DOUTFILE=setup.exe tavrel.nsi
; A 64-bit installer for the 64-bit programs: it runs where they run.
Target amd64-unicode
!include LogicLib.nsh
!include WinVer.nsh

!ifndef STAGE | VERSION | OUTFILE
  !error "STAGE, VERSION and OUTFILE are set by make windows-installer"
!endif

!define PUBLISHER "Разработчики Tavrel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrel"
!define APPLICATION_KEY "Software\Classes\Applications\tavrel.exe"

Name "Tavrel"
OutFile "${OUTFILE}"
RequestExecutionLevel user
ManifestSupportedOS Win10
InstallDir "$LOCALAPPDATA\Programs\Tavrel"
SetCompressor /SOLID lzma
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1049 "ProductName" "Tavrel"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© 2026 ${PUBLISHER}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка Tavrel"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Russian.nlf"

Function .onInit
  ${IfNot} ${AtLeastWin10}
    MessageBox MB_OK|MB_ICONSTOP "Для Tavrel нужна Windows 10 или новее" /SD IDOK
    Abort
  ${EndIf}
FunctionEnd

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Tavrel.lnk" "$INSTDIR\tavrel.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tavrel"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavrel.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ; "Open with": the program as an application that opens text and CSV files.
  WriteRegStr HKCU "${APPLICATION_KEY}" "FriendlyAppName" "Tavrel"
  WriteRegStr HKCU "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\tavrel.exe" "%1"'
  WriteRegStr HKCU "${APPLICATION_KEY}\SupportedTypes" ".txt" ""
  WriteRegStr HKCU "${APPLICATION_KEY}\SupportedTypes" ".csv" ""
  WriteRegStr HKCU "Software\Classes\.txt\OpenWithList\tavrel.exe" "" ""
  WriteRegStr HKCU "Software\Classes\.csv\OpenWithList\tavrel.exe" "" ""
SectionEnd

; Only what the installer put there goes: the folder itself only when nothing else is left in it.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Tavrel.lnk"
  Delete "$INSTDIR\tavrel.exe"
  Delete "$INSTDIR\tavrel-solve.exe"
  Delete "$INSTDIR\README.txt"
  RMDir /r "$INSTDIR\licences"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${APPLICATION_KEY}"
  DeleteRegKey HKCU "Software\Classes\.txt\OpenWithList\tavrel.exe"
  DeleteRegKey HKCU "Software\Classes\.csv\OpenWithList\tavrel.exe"
SectionEnd
