// The Windows back end under Wine: the editor images come from the module's
// "DATA" resources, and a frame opens as a child of a top-level window, paints
// a test pattern, reads back close to it and passes mouse messages on.
// Prints "N passed, M failed"; with a file name, also saves the window's
// pixels there as a binary PPM.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/frame.h"
#include "platform/os/module.h"
#include "tests/gui/test_pattern.h"

using namespace VSTGUI;

namespace {

// A plain program runs its checks in sequence, and check() adds each result to these two counters
// and carries on after a failure. main checks the image lookup first, then opens a host window
// with a CFrame and a PatternView inside it. The view notes its draw count, text width and last
// press in public fields, which main compares after pumping or sending messages. The exit code is
// 0 only if no check failed.
int passed = 0;
int failed = 0;

void check(bool ok, const char* what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAILED: %s\n", what);
  }
}

// The pattern's lines run along column 700 and down to row 500, so this size makes them the last
// column and row.
const int kWidth = 701;
const int kHeight = 501;

class PatternView : public CView {
 public:
  using CView::CView;
  void draw(CDrawContext* context) override {
    ++draws;
    drawTestPattern(context);
    // The description has size 0, so asking for 11 makes the context derive a font. The view then
    // drops its own reference, as the context keeps what it needs.
    CFontDesc* font = new CFontDesc("Courier New", 0, 0);
    context->setFont(font, 11, 0);
    width = context->getStringWidth("L gain");
    font->forget();
  }
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override {
    lastDown = where;
    lastButtons = buttons.getButtonState();
    return kMouseEventHandled;
  }
  int draws = 0;
  double width = 0;
  CPoint lastDown;
  int32_t lastButtons = 0;
};

// Each round empties the message queue without blocking, gives the frame its idle call and sleeps
// 10 ms, so 30 rounds last about 300 ms or more.
void pump(CFrame* frame, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    frame->idle();
    Sleep(10);
  }
}

// Each channel may be off by up to 7: for an expected 255, 248 passes and 247 does not.
bool looksLike(COLORREF pixel, int r, int g, int b) {
  return std::abs(GetRValue(pixel) - r) < 8 && std::abs(GetGValue(pixel) - g) < 8 &&
         std::abs(GetBValue(pixel) - b) < 8;
}

void save(HWND window, const char* path) {
  // Binary mode matters on Windows, where text mode would turn each byte of value 10 into two and
  // shift the pixels after it.
  FILE* file = std::fopen(path, "wb");
  if (!file) return;
  std::fprintf(file, "P6\n%d %d\n255\n", kWidth, kHeight);
  HDC dc = GetDC(window);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF p = GetPixel(dc, x, y);
      const unsigned char rgb[3] = {GetRValue(p), GetGValue(p), GetBValue(p)};
      std::fwrite(rgb, 1, 3, file);
    }
  ReleaseDC(window, dc);
  std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
  moduleSetHandle(GetModuleHandleW(nullptr));  // a program has no DllMain to do it

  static const int sizes[33][2] = {
      {99, 99},   {200, 100}, {200, 100}, {200, 100}, {200, 100}, {75, 75},   {75, 75},
      {75, 75},   {75, 75},   {50, 50},   {50, 50},   {50, 50},   {50, 50},   {50, 50},
      {50, 50},   {50, 50},   {50, 50},   {200, 100}, {200, 100}, {200, 100}, {200, 100},
      {200, 100}, {200, 100}, {200, 100}, {100, 20},  {100, 20},  {100, 20},  {100, 20},
      {100, 20},  {100, 20},  {100, 20},  {100, 20},  {201, 201}};
  for (int n = 0; n < 33; ++n) {
    CBitmap bitmap{CResourceDescription(n)};
    char what[64];
    std::snprintf(what, sizeof(what), "image %d has the table size", n);
    check(bitmap.getWidth() == sizes[n][0] && bitmap.getHeight() == sizes[n][1], what);
  }
  check(!CBitmap(CResourceDescription(33)).isLoaded(), "no image 33");
  check(CBitmap(CResourceDescription("#5")).getWidth() == 75, "image by name #5");
  check(CBitmap::createFromFile("C:\\no\\such\\file.png") == nullptr, "missing file");

  WNDCLASSW hostClass = {};
  // The host needs no behaviour of its own, so the default procedure handles its messages.
  hostClass.lpfnWndProc = DefWindowProcW;
  hostClass.hInstance = GetModuleHandleW(nullptr);
  hostClass.lpszClassName = L"GuiCheckHost";
  RegisterClassW(&hostClass);
  // A popup without a border has a client area of the full size, so the frame fits it exactly.
  HWND host = CreateWindowExW(0, L"GuiCheckHost", L"host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                              kHeight, nullptr, nullptr, hostClass.hInstance, nullptr);
  check(host != nullptr, "host window");

  CFrame* frame = new CFrame(CRect(0, 0, kWidth, kHeight), host, nullptr);
  PatternView* view = new PatternView(CRect(0, 0, kWidth, kHeight));
  // The frame takes over the view's creation reference, so `view` is valid only until
  // frame->forget().
  frame->addView(view);
  HWND child = static_cast<HWND>(frame->getNativeWindow());
  check(child != nullptr && GetParent(child) == host, "frame is a child of the host window");
  pump(frame, 30);
  check(view->draws >= 1, "view drawn");
  // Six characters between 30 and 60 pixels mean 5 to 10 each, loose enough for differing fonts.
  check(view->width > 30 && view->width < 60, "text measured");

  HDC dc = GetDC(child);
  check(looksLike(GetPixel(dc, 10, 10), 255, 0, 0), "filled rectangle, first pixel");
  // Right and bottom edges are exclusive: the box to (110, 60) ends with pixel (109, 59).
  check(looksLike(GetPixel(dc, 109, 59), 255, 0, 0), "filled rectangle, last pixel");
  check(looksLike(GetPixel(dc, 110, 60), 0, 0, 0), "black ground beyond it");
  check(looksLike(GetPixel(dc, 0, 0), 0, 255, 0), "line start");
  check(looksLike(GetPixel(dc, 700, 250), 0, 255, 0), "line on column 700");
  const COLORREF cell = GetPixel(dc, 325, 325);
  check(GetBValue(cell) > GetRValue(cell), "blue meter cell");
  check(looksLike(GetPixel(dc, 300, 300), 0, 0, 0), "cell border transparent");
  ReleaseDC(child, dc);
  if (argc > 1) save(child, argv[1]);

  // The number of paints so far can vary, so the check below counts from here.
  const int draws = view->draws;
  view->invalid();
  pump(frame, 5);
  check(view->draws == draws + 1, "invalidated view drawn once more");

  // SendMessageW returns after the window procedure has run, so the view's fields can be read
  // without pumping.
  SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(20, 30));
  SendMessageW(child, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(20, 30));
  check(view->lastDown == CPoint(20, 30), "press position");
  check(view->lastButtons == (kLButton | kShift), "press buttons");

  frame->forget();
  // Checked while the host still exists, because destroying the host would take its child windows
  // along and prove nothing about the frame.
  check(!IsWindow(child), "window gone with the frame");
  DestroyWindow(host);

  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
