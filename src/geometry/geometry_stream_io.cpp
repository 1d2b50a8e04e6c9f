/*
 * Moves points, rectangles and matrices through a stream one single at a time, with each reader
 * taking the fields in the order its writer puts them.
 */
#include "geometry/geometry_stream_io.h"

namespace zn {

void WritePoint(TStream& stream, const TPoint2D& p) {
  WriteLE(stream, p.X);
  WriteLE(stream, p.Y);
}

TPoint2D ReadPoint(TStream& stream) {
  TPoint2D p;
  p.X = ReadLE<float>(stream);
  p.Y = ReadLE<float>(stream);
  return p;
}

void WriteRect(TStream& stream, const TRect2D& r) {
  // This order is the stored layout, so a change here needs the same change in ReadRect.
  for (float v : {r.Left, r.Top, r.Right, r.Bottom}) WriteLE(stream, v);
}

TRect2D ReadRect(TStream& stream) {
  TRect2D r;
  for (float* v : {&r.Left, &r.Top, &r.Right, &r.Bottom}) *v = ReadLE<float>(stream);
  return r;
}

void WriteMatrix(TStream& stream, const TAffineMatrix& m) {
  for (float v : {m.DX, m.DY, m.M11, m.M12, m.M21, m.M22}) WriteLE(stream, v);
}

TAffineMatrix ReadMatrix(TStream& stream) {
  TAffineMatrix m;
  for (float* v : {&m.DX, &m.DY, &m.M11, &m.M12, &m.M21, &m.M22}) *v = ReadLE<float>(stream);
  return m;
}

}  // namespace zn
