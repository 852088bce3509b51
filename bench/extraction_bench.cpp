// Times the extraction of one archive in up to three ways, side by side,
// under Wine:
//
//   extraction_bench <archive> <work folder> <runs> [<way>...]
//
// display: the installation page's ZIP component, whose progress handler
//          shows every entry on the status line and the bar, as installed;
// silent:  a ZIP component with no progress handler;
// libzip:  the plainest extraction loop on libzip.
// Each run does the ways named (all three when none is), in an order that
// turns from run to run, each into an emptied folder, and prints one line
// with the milliseconds of each, in the order named:
//   run <n> display_ms=<..> silent_ms=<..> libzip_ms=<..>
#include <windows.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/embedded.h"
#include "platform/runtime.h"
#include "platform/win/guards.h"
#include "platform/win/runtime.h"
#include "platform/zip_component.h"
#include "wizard/window_designs.h"

DECLARE_EMBEDDED(art_background_red)

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr DWORD kSettleMs = 300;

// A window whose ZIP component raises its progress event to no handler. It
// is loaded first and stays under the installation page.
const ControlDesign kSilentControls[] = {{.name = kZipComponent, .kind = ControlKind::Zip, .rect = {0, 0, 1, 1}}};
const WindowDesign kSilentWindow{"SilentWindow", 1, 1, art_background_red, kSilentControls};

double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Lets the windows paint what is waiting, as the installation's pause does.
void Settle() {
  const DWORD end = GetTickCount() + kSettleMs;
  while (static_cast<LONG>(GetTickCount() - end) < 0) runtime::DispatchWaitingMessages();
}

bool LibzipLoop(const std::string& archivePath, const std::string& destination) {
  int error = 0;
  zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return false;
  std::vector<char> buffer(kBufferSize);
  bool ok = true;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; ok && i < count; ++i) {
    zip_stat_t info;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &info) != 0) break;
    std::string target = destination + info.name;
    for (char& c : target) c = c == '/' ? '\\' : c;
    if (target.back() == '\\') {
      CreateDirectoryA(target.c_str(), nullptr);
      continue;
    }
    zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    const FileHandle file(
        CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ok = entry != nullptr && file;
    for (zip_int64_t read; ok && (read = zip_fread(entry, buffer.data(), buffer.size())) > 0;) {
      DWORD written = 0;
      ok = WriteFile(file.get(), buffer.data(), static_cast<DWORD>(read), &written, nullptr) && written == read;
    }
    if (entry != nullptr) zip_fclose(entry);
  }
  zip_discard(archive);
  return ok;
}

// The archive held and read as the installation holds and reads it.
bool ExtractWith(const WindowDesign& window, const std::string& archive, const std::string& destination) {
  ExtractedFolders folders;
  return ExtractArchive(window, kZipComponent, HeldFile(archive), destination, folders) == kExtractionDone;
}

struct Variant {
  const char* name;
  std::function<bool(const std::string& archive, const std::string& destination)> extract;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 4) {
    std::fputs("usage: extraction_bench <archive> <work folder> <runs> [display|silent|libzip]...\n", stderr);
    return 2;
  }
  const std::string archive = __argv[1];
  const std::string work = __argv[2];
  const int runs = std::atoi(__argv[3]);

  LoadWindow(kSilentWindow);
  LoadWindow(InstallWindow);
  Settle();

  const std::array<Variant, 3> all{{
      {"display",
       [](const std::string& a, const std::string& d) {
         return ExtractWith(InstallWindow, a, d);
       }},
      {"silent",
       [](const std::string& a, const std::string& d) {
         return ExtractWith(kSilentWindow, a, d);
       }},
      {"libzip", [](const std::string& a, const std::string& d) { return LibzipLoop(a, d); }},
  }};
  std::vector<const Variant*> variants;
  for (int i = 4; i < __argc; ++i) {
    const auto named =
        std::find_if(all.begin(), all.end(), [&](const Variant& v) { return v.name == std::string_view(__argv[i]); });
    if (named == all.end()) {
      std::fprintf(stderr, "extraction_bench: no way called %s\n", __argv[i]);
      return 2;
    }
    variants.push_back(&*named);
  }
  if (variants.empty()) {
    for (const Variant& variant : all) variants.push_back(&variant);
  }

  for (int run = 1; run <= runs; ++run) {
    std::vector<double> ms(variants.size());
    for (std::size_t k = 0; k < variants.size(); ++k) {
      const std::size_t v = (k + static_cast<std::size_t>(run)) % variants.size();
      const std::string destination = work + "\\" + variants[v]->name + "\\";
      std::filesystem::remove_all(std::filesystem::path(destination));
      std::filesystem::create_directories(std::filesystem::path(destination));
      Settle();
      const double start = Now();
      const bool ok = variants[v]->extract(archive, destination);
      ms[v] = Now() - start;
      if (!ok) {
        std::fprintf(stderr, "extraction_bench: %s extraction failed\n", variants[v]->name);
        return 1;
      }
    }
    std::printf("run %d", run);
    for (std::size_t v = 0; v < variants.size(); ++v) std::printf(" %s_ms=%.3f", variants[v]->name, ms[v]);
    std::printf("\n");
    std::fflush(stdout);
  }
  std::filesystem::remove_all(std::filesystem::path(work));
  return 0;
}
