/*
 * Describes the five wizard windows as constant data that the runtime builds from. Each
 * WindowDesign holds a name, the shared size, a background image and its control table, and
 * InstallWindow also holds a creation handler. Controls are found by name, and the same name is
 * reused across windows, so handlers can address "the Next button" on any page. StartProgram
 * passes kWizardWindows to StartRuntime and then loads WelcomeWindow first.
 */
#include "wizard/window_designs.h"

#include "wizard/handlers.h"
#include "wizard/skins.h"

namespace {

// Every window uses this size, so the page changes without resizing.
constexpr int kWindowWidth = 636;
constexpr int kWindowHeight = 387;

constexpr char kAgreementCaption[] = "同意用户许可协议";
constexpr char kDirectoryCaption[] = "安装目录";
constexpr char kContactCaption[] = "联系桉墨屿技术员";
constexpr char kRunCaption[] = "安装成功，运行抽奖软件";

// The welcome page has only its start button, which uses kNextButton's name, so the name refers to
// a different button on each page.
const ControlDesign kWelcomeControls[] = {
    {.name = kNextButton, .kind = ControlKind::Button, .rect = {240, 296, 152, 40}, .skin = &kStartSkin,
     .onClick = OnWelcomeNext},
};

// The long text box is filled from the embedded licence at static initialisation. Next starts
// disabled, and changes to the agreement tick box go to OnAgreementChanged.
const ControlDesign kLicenseControls[] = {
    {.name = kLongTextBox, .kind = ControlKind::Editbox, .rect = {136, 56, 456, 200}, .text = LicenseText(),
     .multiline = true},
    {.name = kTickBox, .kind = ControlKind::Choicebox, .rect = {136, 280, 136, 24}, .text = kAgreementCaption,
     .onChange = OnAgreementChanged},
    {.name = kBackButton, .kind = ControlKind::Button, .rect = {328, 328, 88, 32}, .skin = &kBackSkin,
     .onClick = OnLicenseBack},
    {.name = kNextButton, .kind = ControlKind::Button, .rect = {424, 328, 88, 32}, .skin = &kNextSkin,
     .disabled = true, .onClick = OnLicenseNext},
    {.name = kExitButton, .kind = ControlKind::Button, .rect = {520, 328, 88, 32}, .skin = &kExitSkin,
     .onClick = OnLicenseExit},
};

// The directory field starts with kDefaultDirectory. InstallDirectory stays absent until
// OnDirectoryNext runs for the first time.
const ControlDesign kDirectoryControls[] = {
    {.name = kLongTextBox, .kind = ControlKind::Editbox, .rect = {136, 56, 456, 200}, .text = ReadmeText(),
     .multiline = true},
    {.name = kHeadingLabel, .kind = ControlKind::Label, .rect = {24, 280, 72, 26}, .text = kDirectoryCaption,
     .centred = true, .wordWrap = true},
    {.name = kDirectoryField, .kind = ControlKind::Editbox, .rect = {93, 281, 419, 25}, .text = kDefaultDirectory},
    {.name = kBrowseButton, .kind = ControlKind::Button, .rect = {519, 278, 88, 32}, .skin = &kBrowseSkin,
     .onClick = OnBrowseClicked},
    {.name = kBackButton, .kind = ControlKind::Button, .rect = {328, 328, 88, 32}, .skin = &kBackSkin,
     .onClick = OnDirectoryBack},
    {.name = kNextButton, .kind = ControlKind::Button, .rect = {424, 328, 88, 32}, .skin = &kNextSkin,
     .onClick = OnDirectoryNext},
    {.name = kExitButton, .kind = ControlKind::Button, .rect = {520, 328, 88, 32}, .skin = &kExitSkin,
     .onClick = OnDirectoryExit},
};

// The Zip component has a zero rectangle and is never drawn; its progress goes to
// OnExtractProgress, and the bar runs from 0 to 100. The heading label has no text, and the
// contact label and picture start hidden. These buttons sit a few pixels off the other pages'
// positions.
const ControlDesign kInstallControls[] = {
    {.name = kProgressBar, .kind = ControlKind::Progressbar, .rect = {16, 232, 592, 25}, .maximum = 100},
    {.name = kHeadingLabel, .kind = ControlKind::Label, .rect = {15, 278, 72, 26}, .wordWrap = true},
    {.name = kStatusLabel, .kind = ControlKind::Label, .rect = {87, 278, 520, 46}, .wordWrap = true},
    {.name = kContactLabel, .kind = ControlKind::Label, .rect = {32, 336, 112, 16}, .text = kContactCaption,
     .hidden = true, .centred = true, .wordWrap = true},
    {.name = kContactPicture, .kind = ControlKind::Picture, .rect = {144, 335, 80, 20}, .hidden = true,
     .onPress = OnContactPicturePressed},
    {.name = kZipComponent, .kind = ControlKind::Zip, .rect = {0, 0, 0, 0}, .onProgress = OnExtractProgress},
    {.name = kBackButton, .kind = ControlKind::Button, .rect = {336, 327, 88, 32}, .skin = &kBackSkin,
     .onClick = OnInstallBack},
    {.name = kNextButton, .kind = ControlKind::Button, .rect = {432, 327, 88, 32}, .skin = &kNextSkin,
     .onClick = OnInstallClicked},
    {.name = kExitButton, .kind = ControlKind::Button, .rect = {528, 327, 88, 32}, .skin = &kExitSkin,
     .onClick = OnInstallExit},
};

// The run box starts ticked. kFinishSkin shows one image in every state.
const ControlDesign kFinishControls[] = {
    {.name = kTickBox, .kind = ControlKind::Choicebox, .rect = {248, 280, 160, 32}, .text = kRunCaption,
     .ticked = true},
    {.name = kNextButton, .kind = ControlKind::Button, .rect = {275, 320, 109, 35}, .skin = &kFinishSkin,
     .onClick = OnFinishClicked},
};

}  // namespace

const WindowDesign WelcomeWindow{"WelcomeWindow", kWindowWidth, kWindowHeight, art_background_red, kWelcomeControls};
const WindowDesign LicenseWindow{"LicenseWindow", kWindowWidth, kWindowHeight, art_background_yellow,
                                 kLicenseControls};
const WindowDesign DirectoryWindow{"DirectoryWindow", kWindowWidth, kWindowHeight, art_background_yellow,
                                   kDirectoryControls};
// Only this window has a creation handler.
const WindowDesign InstallWindow{"InstallWindow", kWindowWidth, kWindowHeight, art_background_red, kInstallControls,
                                 OnInstallWindowCreated};
const WindowDesign FinishWindow{"FinishWindow", kWindowWidth, kWindowHeight, art_background_red, kFinishControls};

// The order is the wizard's order. The count of 5 is fixed here and in the header, so adding a
// window means changing both.
const WindowDesign* const kWizardWindows[5] = {&WelcomeWindow, &LicenseWindow, &DirectoryWindow, &InstallWindow,
                                               &FinishWindow};
