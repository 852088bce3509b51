// The support contact of the installation page: its picture, and the chat
// link that a press on it opens.
#include "platform/embedded.h"
#include "platform/runtime.h"
#include "platform/system.h"
#include "wizard/handlers.h"
#include "wizard/window_designs.h"

DECLARE_EMBEDDED(art_contact)

namespace {

// Handed to the shell as it stands, in code page 936, without percent-encoding.
constexpr char kChatLink[] = "tencent://message/?uin=2852199837&Site=桉墨屿抽奖&Menu=yes";

}  // namespace

// The picture box stays hidden until a failed installation shows it.
void OnInstallWindowCreated() {
  WriteProperty(InstallWindow, kContactPicture, PictureProperty::Picture, art_contact());
}

void OnContactPicturePressed(int, int) { OpenSupportChat(kChatLink); }
