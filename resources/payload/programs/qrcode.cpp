// The sample of the application's QR-code library: one export that names it.
namespace {

constexpr char kLibraryName[] = "桉墨屿抽奖软件示例库";

}  // namespace

extern "C" __declspec(dllexport) const char* QRCodeLibraryName() { return kLibraryName; }
