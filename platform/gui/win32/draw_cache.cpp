#include "platform/gui/win32/draw_cache.h"

namespace VSTGUI {

namespace {
// Far above what an editor shows at once (a whole 701 x 501 frame is 1.4 MB);
// only a view that draws something new all the time comes near it.
const size_t kMaxSpriteBytes = size_t(64) << 20;

std::string fontKey(const CFontDesc& desc) {
  return CacheKey('F').add(std::string(desc.getName())).add(desc.getSize()).add(desc.getStyle()).str();
}
}  // namespace

CacheKey& CacheKey::add(const std::string& text) {
  add(text.size());
  bytes.append(text);
  return *this;
}

CacheKey& CacheKey::add(const std::wstring& text) {
  add(text.size());
  bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  return *this;
}

DrawCache::DrawCache() {
  if (!gdiplusReady()) return;
  if (gdip::GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppPARGB, nullptr, &scratch) != Gdiplus::Ok) {
    scratch = nullptr;
    return;
  }
  if (gdip::GdipGetImageGraphicsContext(scratch, &measuring) != Gdiplus::Ok) {
    measuring = nullptr;
    return;
  }
  // Texts are measured as they are drawn.
  gdip::GdipSetTextRenderingHint(measuring, Gdiplus::TextRenderingHintAntiAlias);
}

DrawCache::~DrawCache() {
  fonts.clear();
  if (measuring) gdip::GdipDeleteGraphics(measuring);
  if (scratch) gdip::GdipDisposeImage(scratch);
}

const Sprite* DrawCache::findSprite(const std::string& key) {
  auto found = sprites.find(key);
  if (found == sprites.end()) return nullptr;
  found->second.used = paint;
  return &found->second.value;
}

const Sprite& DrawCache::keepSprite(const std::string& key, Sprite&& sprite) {
  const size_t bytes = sprite.pixels.size() * sizeof(uint32_t);
  if (spriteBytes + bytes > kMaxSpriteBytes) {
    passing = std::move(sprite);
    return passing;
  }
  spriteBytes += bytes;
  Entry<Sprite>& entry = sprites[key];
  spriteBytes -= entry.value.pixels.size() * sizeof(uint32_t);
  entry.value = std::move(sprite);
  entry.used = paint;
  return entry.value;
}

const GdiplusFont& DrawCache::font(const CFontDesc& desc) {
  Entry<std::unique_ptr<GdiplusFont>>& entry = fonts[fontKey(desc)];
  if (!entry.value) entry.value.reset(new GdiplusFont(desc));
  entry.used = paint;
  return *entry.value;
}

double DrawCache::textWidth(const CFontDesc& desc, const std::wstring& text) {
  const std::string key = CacheKey('W').add(fontKey(desc)).add(text).str();
  auto found = widths.find(key);
  if (found == widths.end()) {
    const GdiplusFont& realised = font(desc);
    const double width = realised.get() && measuring ? measureText(measuring, realised, text) : -1;
    found = widths.emplace(key, Entry<double>{width, paint}).first;
  }
  found->second.used = paint;
  return found->second.value;
}

template <class T>
void DrawCache::age(std::unordered_map<std::string, Entry<T>>& entries) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (paint - it->second.used > 1)
      it = entries.erase(it);
    else
      ++it;
  }
}

void DrawCache::endPaint() {
  for (const auto& entry : sprites)
    if (paint - entry.second.used > 1) spriteBytes -= entry.second.value.pixels.size() * sizeof(uint32_t);
  age(sprites);
  age(widths);
  age(fonts);
  passing = Sprite();
  ++paint;
}

}  // namespace VSTGUI
