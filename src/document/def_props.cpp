/*
 * Keeps the installed readers in one function-local static and routes each typed read through a
 * shared template that calls the matching reader if one is assigned. The value-returning accessors
 * are built on the in-out reads, so both kinds follow an installation or removal at once.
 */
#include "document/def_props.h"

namespace zn {
namespace {

struct TDefPropReaders {
  TDefPropIntReader Int;
  TDefPropBoolReader Bool;
  TDefPropFloatReader Float;
};

TDefPropReaders& Readers() {
  static TDefPropReaders readers;
  return readers;
}

template <class Reader, class T>
void ReadWith(const Reader& reader, int32_t settingID, T& value) {
  if (reader.Assigned()) reader(settingID, value);
}

}  // namespace

void InstallDefPropReaders(const TDefPropIntReader& intReader, const TDefPropBoolReader& boolReader,
                           const TDefPropFloatReader& floatReader) {
  Readers() = {intReader, boolReader, floatReader};
}

void RemoveDefPropReaders() { Readers() = {}; }

void DefPropReadInt(int32_t settingID, int32_t& value) { ReadWith(Readers().Int, settingID, value); }
void DefPropReadBool(int32_t settingID, bool& value) { ReadWith(Readers().Bool, settingID, value); }
void DefPropReadFloat(int32_t settingID, float& value) { ReadWith(Readers().Float, settingID, value); }

int32_t DefPropInt(int32_t settingID, int32_t fallback) {
  // The by-value parameter serves as the in-out buffer, so DefPropInt(300040, 2) returns 2 when no
  // reader writes to it.
  DefPropReadInt(settingID, fallback);
  return fallback;
}

bool DefPropBool(int32_t settingID, bool fallback) {
  DefPropReadBool(settingID, fallback);
  return fallback;
}

float DefPropFloat(int32_t settingID, float fallback) {
  DefPropReadFloat(settingID, fallback);
  return fallback;
}

}  // namespace zn
