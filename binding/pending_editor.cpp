// Placeholder until the editor, drawing and bitmap functions land: every one
// answers 0, as it does without an editor or outside a repaint.
#include "binding/quill.h"

int32_t quillEnsureEditor(CQuill*, int32_t, int32_t) { return 0; }
// The two outputs stay unwritten, so a caller must check the answer before it reads them.
int32_t quillGetEditorSize(CQuill*, int32_t*, int32_t*) { return 0; }
int32_t quillRedraw(CQuill*) { return 0; }
int32_t quillSetDrawMode(CQuill*, int32_t) { return 0; }
int32_t quillSetFontColor(CQuill*, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t quillSetFillColor(CQuill*, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t quillSetFrameColor(CQuill*, int32_t, int32_t, int32_t, int32_t) { return 0; }
double quillGetStringWidth(CQuill*, const char*) { return 0.0; }
int32_t quillGetFontSize(CQuill*) { return 0; }
int32_t quillMoveTo(CQuill*, double, double) { return 0; }
int32_t quillLineTo(CQuill*, double, double) { return 0; }
int32_t quillDrawArc(CQuill*, double, double, double, double, double, double, int32_t) { return 0; }
int32_t quillDrawRect(CQuill*, double, double, double, double, int32_t) { return 0; }
int32_t quillDrawEllipse(CQuill*, double, double, double, double, int32_t) { return 0; }
int32_t quillDrawStringBox(CQuill*, const char*, double, double, double, double, bool, int32_t) {
  return 0;
}
int32_t quillDrawStringAt(CQuill*, const char*, double, double, bool) { return 0; }
int32_t quillDrawStringInRect(CQuill*, const char*, double, double, double, double, int32_t, bool) {
  return 0;
}
int32_t quillDrawPoint(CQuill*, double, double, int32_t, int32_t, int32_t, int32_t) { return 0; }
// None of the four colour outputs is written; 0 tells the caller to keep its own values.
int32_t quillGetPoint(CQuill*, double, double, int32_t*, int32_t*, int32_t*, int32_t*) { return 0; }
int32_t quillSetFont(CQuill*, const char*, int32_t, int32_t) { return 0; }
// No cell is allocated, so the caller holds null and there is nothing for quillBitmapFree to
// release.
QuillBitmap quillBitmapNew() { return nullptr; }
int32_t quillBitmapFree(QuillBitmap) { return 0; }
int32_t quillBitmapLoadFile(QuillBitmap, const char*) { return 0; }
int32_t quillBitmapLoadResourceName(QuillBitmap, const char*) { return 0; }
int32_t quillBitmapLoadResourceId(QuillBitmap, int32_t) { return 0; }
double quillBitmapGetWidth(QuillBitmap) { return 0.0; }
double quillBitmapGetHeight(QuillBitmap) { return 0.0; }
int32_t quillBitmapGetTransparentColor(QuillBitmap, int32_t*, int32_t*, int32_t*, int32_t*) {
  return 0;
}
int32_t quillBitmapSetTransparentColor(QuillBitmap, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t quillBitmapGetNoAlpha(QuillBitmap) { return 0; }
int32_t quillBitmapSetNoAlpha(QuillBitmap, bool) { return 0; }
int32_t quillBitmapDraw(QuillBitmap, CQuill*, double, double, double, double, double, double) {
  return 0;
}
int32_t quillBitmapDrawAlphaBlend(QuillBitmap, CQuill*, double, double, double, double, double,
                                  double, int32_t) {
  return 0;
}
int32_t quillBitmapDrawTransparent(QuillBitmap, CQuill*, double, double, double, double, double,
                                   double) {
  return 0;
}
