/*
 * Sprites, fonts, text widths and sightings are kept under byte keys, each with the number of a
 * paint. When findSprite() misses, seenBefore() tells whether the drawing has earned a sprite, and
 * keepSprite() stores it. endPaint() drops stale entries and advances the paint number; it must
 * follow each paint, or no sighting would ever count as an earlier one.
 */
#include "platform/gui/win32/draw_cache.h"

#include <iterator>

namespace VSTGUI {

namespace {
// Far above what a paint uses (one editor frame's texts, a few of its
// widths); only a view that draws something new all the time comes near.
const size_t kMostFonts = 64;
const size_t kMostWidths = 4096;
const size_t kMostSightings = 4096;
// What a kept sprite costs beside its pixels: its key and bookkeeping.
const size_t kEntryBytes = 64;

std::string fontKey(const CFontDesc& desc) {
  return CacheKey('F').add(std::string(desc.getName())).add(desc.getSize()).add(desc.getStyle()).str();
}
}  // namespace

CacheKey& CacheKey::add(const std::string& text) {
  // The length goes first to keep neighbouring texts apart: "ab","c" and "a","bc" would otherwise
  // make the same bytes.
  add(text.size());
  bytes.append(text);
  return *this;
}

CacheKey& CacheKey::add(const std::wstring& text) {
  add(text.size());
  bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  return *this;
}

DrawCache::DrawCache(size_t capBytes) : capBytes(capBytes) {
  if (!gdiplusReady()) return;
  // The single pixel is never shown; it only gives GDI+ a graphics to measure with. If either step
  // fails, `measuring` stays null and newly measured widths are -1.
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
  // splice moves the node to the recent end without invalidating `order`.
  recency.splice(recency.end(), recency, found->second.order);
  return &found->second.sprite;
}

bool DrawCache::seenBefore(const std::string& key) {
  auto found = sightings.find(key);
  // A key first noted in paint 5 answers false for the rest of paint 5 and true in paint 6, where
  // its sighting is used up.
  if (found != sightings.end() && found->second < paint) {
    sightings.erase(found);
    return true;
  }
  // Bounded with the widths and fonts, at the paint's end.
  if (found == sightings.end()) sightings.emplace(key, paint);
  return false;
}

void DrawCache::dropSprite(std::unordered_map<std::string, KeptSprite>::iterator entry) {
  heldBytes -= entry->second.bytes;
  // The list node points at the key inside the map entry, so it goes first.
  recency.erase(entry->second.order);
  sprites.erase(entry);
}

const Sprite& DrawCache::keepSprite(const std::string& key, Sprite&& sprite) {
  auto existing = sprites.find(key);
  if (existing != sprites.end()) dropSprite(existing);
  // Counted before the sprite is moved from, while its pixels are still there.
  const size_t bytes = sprite.pixels.size() * sizeof(uint32_t) + key.size() + kEntryBytes;
  // A larger sprite stays valid only until the next such one or endPaint(). Past this test `bytes`
  // fits an empty store, so the loop that makes room is sure to end.
  if (bytes > capBytes) {
    passing = std::move(sprite);
    return passing;
  }
  while (heldBytes + bytes > capBytes) dropSprite(sprites.find(*recency.front()));
  // The end iterator is a placeholder: the list needs the address of the key stored in the map,
  // which exists only after emplace. Rehashing does not move map elements, so that address stays
  // good.
  auto kept = sprites.emplace(key, KeptSprite{std::move(sprite), paint, recency.end(), bytes}).first;
  kept->second.order = recency.insert(recency.end(), &kept->first);
  heldBytes += bytes;
  return kept->second.sprite;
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
    // A failed measurement is kept as -1 too and not tried again while the entry lives. The font
    // is marked as used only on a miss, so it can age out before its widths.
    const double width = realised.get() && measuring ? measureText(measuring, realised, text) : -1;
    found = widths.emplace(key, Entry<double>{width, paint}).first;
  }
  found->second.used = paint;
  return found->second.value;
}

template <class Map, class Used>
void DrawCache::age(Map& entries, size_t most, bool whole, const Used& used) {
  // With 4097 widths at the end of paint 9, those last used before paint 9 go, even after a
  // partial paint. Those used in paint 9 stay, so the limit can be passed for a while.
  const bool crowded = entries.size() > most;
  if (!whole && !crowded) return;
  for (auto it = entries.begin(); it != entries.end();) {
    const int64_t last = used(it->second);
    if ((whole && last <= wholeBefore) || (crowded && last < paint))
      it = entries.erase(it);
    else
      ++it;
  }
}

void DrawCache::endPaint(bool whole) {
  if (whole)
    for (auto it = sprites.begin(); it != sprites.end();) {
      // Taken first, because dropSprite invalidates `it`.
      auto next = std::next(it);
      if (it->second.used <= wholeBefore) dropSprite(it);
      it = next;
    }
  auto usedOf = [](const auto& entry) { return entry.used; };
  age(widths, kMostWidths, whole, usedOf);
  age(fonts, kMostFonts, whole, usedOf);
  age(sightings, kMostSightings, whole, [](int64_t used) { return used; });
  passing = Sprite();
  if (whole) {
    // With whole paints 0, 1 and 2, wholeBefore is -1, then 0 after paint 1, so an entry last used
    // in paint 0 goes at the end of paint 2.
    wholeBefore = lastWhole;
    lastWhole = paint;
  }
  ++paint;
}

}  // namespace VSTGUI
