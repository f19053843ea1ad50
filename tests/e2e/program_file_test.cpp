// What the built Kolmun.exe carries for Windows itself: its icon group and its version resource.
#include "kolmun_fixture.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace kolmun::e2e {
namespace {

#pragma pack(push, 2)
// Two-byte packing keeps this at 14 bytes, as the resource stores it. Default alignment would pad
// it to 16, and both the size check and the offset of every entry after the first would be wrong.
struct IconGroupEntry { // one image of an icon group resource
  BYTE width;
  BYTE height;
  BYTE colourCount;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytesInResource;
  // Resource id of the RT_ICON holding this image's pixels; the group itself carries none.
  WORD id;
};
// Six bytes, followed directly by `count` entries.
struct IconGroupHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
#pragma pack(pop)

using ProgramFileTest = KolmunTest; // for its check of the program file's architecture

// Owns the program file mapped as data, so its resources can be read without running its code.
// Copying is deleted because two owners would free the module twice.
class ResourceFile {
public:
  ResourceFile()
      : m_module(LoadLibraryExW(kolmunExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
  ~ResourceFile() {
    if (m_module != nullptr) {
      FreeLibrary(m_module);
    }
  }
  ResourceFile(const ResourceFile&) = delete;
  ResourceFile& operator=(const ResourceFile&) = delete;

  bool isOpen() const { return m_module != nullptr; }
  // The raw bytes of a resource, empty if there is none.
  std::vector<BYTE> bytes(LPCWSTR type, WORD id, WORD language = 0) const {
    // Language 0 leaves the choice to Windows' usual language search; any other value names the
    // language to look for. The two calls take type and id in opposite order.
    HRSRC found = language == 0 ? FindResourceW(m_module, MAKEINTRESOURCEW(id), type)
                                : FindResourceExW(m_module, type, MAKEINTRESOURCEW(id), language);
    if (found == nullptr) {
      return {};
    }
    // The resource memory belongs to the module and needs no release of its own. Copying it lets
    // the result outlive this object.
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(m_module, found)));
    return std::vector<BYTE>(data, data + SizeofResource(m_module, found));
  }

private:
  HMODULE m_module;
};

TEST_F(ProgramFileTest, IconGroupHoldsA32And16PixelImageInSixteenColours) {
  const ResourceFile file;
  ASSERT_TRUE(file.isOpen()) << kolmunExePath();
  const std::vector<BYTE> group = file.bytes(RT_GROUP_ICON, IDR_MAINFRAME);
  ASSERT_GE(group.size(), sizeof(IconGroupHeader));
  IconGroupHeader header{};
  std::memcpy(&header, group.data(), sizeof header);
  // Two images give 6 + 2 * 14 = 34 bytes. Must hold before the loop, which copies entries without
  // checking bounds.
  ASSERT_EQ(group.size(), sizeof header + header.count * sizeof(IconGroupEntry));

  std::map<int, std::vector<BYTE>> imagesBySize;
  for (WORD index = 0; index < header.count; ++index) {
    IconGroupEntry entry{};
    std::memcpy(&entry, group.data() + sizeof header + index * sizeof entry, sizeof entry);
    EXPECT_EQ(entry.width, entry.height);
    EXPECT_EQ(entry.colourCount, 16);
    EXPECT_EQ(entry.bitCount, 4);
    // Keyed by width, so the map counts distinct sizes: a second image of the same width would
    // replace the first.
    imagesBySize[entry.width] = file.bytes(RT_ICON, entry.id);
  }
  ASSERT_EQ(imagesBySize.size(), 2u);
  ASSERT_EQ(imagesBySize.count(32), 1u);
  ASSERT_EQ(imagesBySize.count(16), 1u);

  for (const auto& [size, image] : imagesBySize) {
    SCOPED_TRACE("image " + std::to_string(size) + " x " + std::to_string(size));
    BITMAPINFOHEADER bitmap{};
    ASSERT_GE(image.size(), sizeof bitmap);
    std::memcpy(&bitmap, image.data(), sizeof bitmap);
    EXPECT_EQ(bitmap.biWidth, size);
    EXPECT_EQ(bitmap.biHeight, 2 * size); // colour rows, then the transparency mask
    EXPECT_EQ(bitmap.biBitCount, 4);
    // Header, 16 palette entries, 4-bit rows, then 1-bit mask rows, each row padded to 4 bytes.
    const size_t colourRow = (static_cast<size_t>(size) * 4 + 31) / 32 * 4;
    const size_t maskRow = (static_cast<size_t>(size) + 31) / 32 * 4;
    // For size 32 the rows take 16 and 4 bytes: the mask starts at 40 + 64 + 512 = 616 and the
    // image ends at 744. For size 16 they take 8 and 4: 232 and 296.
    const size_t maskStart = sizeof bitmap + 16 * sizeof(RGBQUAD) + colourRow * size;
    // Fatal on mismatch, since the scan below starts at maskStart and would run outside a shorter
    // image.
    ASSERT_EQ(image.size(), maskStart + maskRow * size);
    // A set mask bit means transparent. The scan takes whole bytes, so at size 16 the two padding
    // bytes of each row must be zero as well.
    const bool anyTransparent = std::any_of(image.begin() + static_cast<std::ptrdiff_t>(maskStart),
                                            image.end(), [](BYTE bits) { return bits != 0; });
    // The large image stands on a transparent background; the small one has no transparent pixel.
    EXPECT_EQ(anyTransparent, size == 32);
  }
}

// Looks up one string in the 040704b0 table: language 0x0407, code page 0x04B0, which is the 1200
// checked in the translation below. "<missing>" tells an absent key from an empty value, which
// CompanyName is expected to have.
std::wstring versionString(const std::vector<BYTE>& info, const std::wstring& key) {
  const std::wstring path = L"\\StringFileInfo\\040704b0\\" + key;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), path.c_str(), &value, &length)) {
    return L"<missing>";
  }
  std::wstring text(static_cast<const wchar_t*>(value), length);
  // The reported length counts the terminating null, which would make the comparison with a plain
  // string fail.
  while (!text.empty() && text.back() == L'\0') {
    text.pop_back();
  }
  return text;
}

TEST_F(ProgramFileTest, VersionResourceGivesFixedVersionStringsAndGermanTranslation) {
  const std::wstring program = kolmunExePath().wstring();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &handle);
  ASSERT_GT(size, 0u) << "no version resource in " << kolmunExePath();
  std::vector<BYTE> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, info.data()));

  // Will point into `info`, as do the other queried values, so that buffer must stay alive and
  // unresized.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedLength = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedLength));
  ASSERT_EQ(fixedLength, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010001u); // 1.1
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00000002u); // .0.2
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010001u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00000002u);
  EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed->dwFileSubtype, 0u);
  EXPECT_EQ(fixed->dwFileDateMS, 0u);
  EXPECT_EQ(fixed->dwFileDateLS, 0u);

  const std::pair<const wchar_t*, std::wstring> strings[] = {
      {L"CompanyName", L""},
      {L"FileDescription", L"Kolmun MFC Application"},
      {L"FileVersion", L"1, 2, 0, 0"},
      {L"InternalName", L"Kolmun"},
      {L"LegalCopyright", CREDIT_LINE},
      {L"OriginalFilename", L"Kolmun.EXE"},
      {L"ProductName", L"Kolmun Application"},
      {L"ProductVersion", L"1, 2, 0, 0"},
  };
  for (const auto& [key, expected] : strings) {
    EXPECT_EQ(versionString(info, key), expected) << "key " << key;
  }
  // Only has to be present and non-empty; its wording is left open.
  const std::wstring comments = versionString(info, L"Comments");
  EXPECT_NE(comments, L"<missing>");
  EXPECT_FALSE(comments.empty());

  WORD* translation = nullptr;
  UINT translationLength = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &translationLength));
  // Length in bytes here: exactly one pair of language and code page.
  ASSERT_EQ(translationLength, 2 * sizeof(WORD));
  EXPECT_EQ(translation[0], 0x0407);
  EXPECT_EQ(translation[1], 1200);

  // The translation is only data inside the block. The language the resource is filed under is
  // separate, so it takes a lookup of its own.
  const ResourceFile file;
  EXPECT_FALSE(file.bytes(RT_VERSION, 1, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)).empty())
      << "the version resource is not German (Germany)";
}

} // namespace
} // namespace kolmun::e2e
