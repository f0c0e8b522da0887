// Paint fields and effects: their records, visibility and names.
#include "document_model.h"

namespace sim {

// Answers 0 both for a stroke paint and for a handle that names no live paint, so the result alone
// cannot tell a bad handle from a stroke.
int32_t Document::Impl::PaintIsFill(PaintFieldHandle paint) {
  const PaintObject* object = FindPaint(paint);
  return object && object->isFill ? 1 : 0;
}

// Checks run in a fixed order: the handle, then the out pointer, then the paint's kind. Any
// failure returns before anything is written. The params are optional and are copied only when
// asked for.
HostError Document::Impl::FillOfPaint(PaintFieldHandle paint, FillRecord* fill, PaintParams* params) {
  const PaintObject* object = FindPaint(paint);
  if (!object) return kBadHandle;
  if (!fill) return kBadParameter;
  if (!object->isFill) return kWrongPaintKind;
  *fill = object->fill;
  if (params) *params = object->params;
  return 0;
}

// This mirrors FillOfPaint: a paint whose isFill is true is refused with kWrongPaintKind, and the
// stroke output is left untouched.
HostError Document::Impl::StrokeOfPaint(PaintFieldHandle paint, StrokeRecord* stroke, PaintParams* params) {
  const PaintObject* object = FindPaint(paint);
  if (!object) return kBadHandle;
  if (!stroke) return kBadParameter;
  if (object->isFill) return kWrongPaintKind;
  *stroke = object->stroke;
  if (params) *params = object->params;
  return 0;
}

// This works on any live paint, whether listed, kept or free. A null params leaves the stored
// params as they were, and the unused stroke record is never touched.
HostError Document::Impl::SetFillOfPaint(PaintFieldHandle paint, const FillRecord* fill,
                                         const PaintParams* params) {
  PaintObject* object = FindPaint(paint);
  if (!object) return kBadHandle;
  if (!fill) return kBadParameter;
  if (!object->isFill) return kWrongPaintKind;
  object->fill = *fill;
  if (params) object->params = *params;
  return 0;
}

HostError Document::Impl::SetStrokeOfPaint(PaintFieldHandle paint, const StrokeRecord* stroke,
                                           const PaintParams* params) {
  // The same rules as SetFillOfPaint, with the kinds swapped.
  PaintObject* object = FindPaint(paint);
  if (!object) return kBadHandle;
  if (!stroke) return kBadParameter;
  if (object->isFill) return kWrongPaintKind;
  object->stroke = *stroke;
  if (params) object->params = *params;
  return 0;
}

// New paint fields belong to the document until a parser takes them in.
HostError Document::Impl::NewFillPaint(const FillRecord* fill, const void* zero, const PaintParams* params,
                                       PaintFieldHandle* out) {
  // Any non-null `zero` is refused. The new paint has parser 0 and is not listed, which is exactly
  // what InsertPaint accepts. With no owner, there is no kept list for InsertPaint to erase it
  // from.
  if (!fill || zero || !out) return kBadParameter;
  PaintValue value;
  value.isFill = true;
  value.fill = *fill;
  if (params) value.params = *params;
  *out = HandleOf<PaintFieldHandle>(NewPaint(value, 0, false));
  return 0;
}

HostError Document::Impl::NewStrokePaint(const StrokeRecord* stroke, const PaintParams* params,
                                         PaintFieldHandle* out) {
  // The params are optional here too; without them the value's own default params are stored.
  if (!stroke || !out) return kBadParameter;
  PaintValue value;
  value.isFill = false;
  value.stroke = *stroke;
  if (params) value.params = *params;
  *out = HandleOf<PaintFieldHandle>(NewPaint(value, 0, false));
  return 0;
}

// The pointer handed back points into the effect's stored string, so it lasts only while the
// effect lives. A null name gives nullptr rather than an empty string. The two extra outputs are
// zeroed when they are given.
HostError Document::Impl::EffectName(EffectHandle effect, const char** name, int32_t* unused1,
                                     int32_t* unused2) {
  const EffectObject* object = FindEffect(effect);
  if (!object) return kBadHandle;
  if (!name) return kBadParameter;
  *name = object->nameIsNull ? nullptr : object->name.c_str();
  if (unused1) *unused1 = 0;
  if (unused2) *unused2 = 0;
  return 0;
}

HostError Document::Impl::EffectIsVisible(EffectHandle effect, int32_t* visible) {
  const EffectObject* object = FindEffect(effect);
  if (!object) return kBadHandle;
  if (!visible) return kBadParameter;
  *visible = object->visible ? 1 : 0;
  return 0;
}

HostError Document::Impl::PaintIsVisible(PaintFieldHandle paint, int32_t* visible) {
  const PaintObject* object = FindPaint(paint);
  if (!object) return kBadHandle;
  if (!visible) return kBadParameter;
  *visible = object->visible ? 1 : 0;
  return 0;
}

}  // namespace sim
