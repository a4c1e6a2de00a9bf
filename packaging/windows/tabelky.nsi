; The Windows installer of Tabelky (makensis, Debian's nsis). scripts/windows passes:
;   VERSION  the program's version
;   STAGE    the installed tree (bin\ with the programs, share\tabelky\ with the pictograms, the
;            ready-made signs and the guide)
;   FILES    an include of the File lines for that tree, UNFILES one of the lines removing them
;   OUTFILE  the installer to write
; The uninstaller removes exactly the files the installer put there, and the folders they leave
; empty: the user's own pictures, signs and settings (in their application data) stay theirs.

; A 64-bit installer for the 64-bit program (wine64 runs it as Windows does).
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "MUI2.nsh"
!include "x64.nsh"

!define PRODUCT "Tabelky"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tabelky"
!define CLASS "Tabelky.Tabelka"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${STAGE}\bin\tabelky.ico"
!define MUI_UNICON "${STAGE}\bin\tabelky.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\bin\Tabelky.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_CZECH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_CZECH} "FileDescription" "Instalace programu ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_CZECH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_CZECH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_CZECH} "LegalCopyright" "MIT"

Function .onInit
  SetShellVarContext all
  SetRegView 64
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "Tabelky potřebují 64bitová Windows." /SD IDOK
    Abort
  ${EndIf}
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "Tabelky"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\Odinstalovat.exe"

  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\bin\Tabelky.exe" "" "$INSTDIR\bin\tabelky.ico" 0 \
    SW_SHOWNORMAL "" "Tabulky a bezpečnostní značky: rámeček, piktogram a text"

  ; Sign files open in the program with a double-click, shown with its icon.
  WriteRegStr HKLM "Software\Classes\.tabelka" "" "${CLASS}"
  WriteRegStr HKLM "Software\Classes\.tabelka" "Content Type" "application/x-tabelka"
  WriteRegStr HKLM "Software\Classes\${CLASS}" "" "Tabelka (značka programu Tabelky)"
  WriteRegStr HKLM "Software\Classes\${CLASS}\DefaultIcon" "" "$\"$INSTDIR\bin\tabelky.ico$\""
  WriteRegStr HKLM "Software\Classes\${CLASS}\shell\open\command" "" "$\"$INSTDIR\bin\Tabelky.exe$\" $\"%1$\""

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\bin\tabelky.ico$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\Odinstalovat.exe$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\Odinstalovat.exe$\" /S"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; SHCNE_ASSOCCHANGED: Explorer shows the new icon without a restart.
  System::Call "shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)"
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  !include "${UNFILES}"
  Delete "$INSTDIR\Odinstalovat.exe"
  RMDir "$INSTDIR"

  ; The file type is taken back only where it is still this program's.
  ReadRegStr $0 HKLM "Software\Classes\.tabelka" ""
  ${If} $0 == "${CLASS}"
    DeleteRegKey HKLM "Software\Classes\.tabelka"
  ${EndIf}
  DeleteRegKey HKLM "Software\Classes\${CLASS}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  System::Call "shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)"
SectionEnd
