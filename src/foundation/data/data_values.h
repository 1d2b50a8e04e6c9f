#pragma once
// The plain value kinds of typed values: integer, Boolean, single, wide
// string and byte string. Each reads, compares and stores its own type only,
// so an integer item and a float item of the same number do not compare.
#include <cstdint>
#include <string>

#include "foundation/data/data.h"

namespace zn {

class TDataInt : public TData {
 public:
  TDataInt(int32_t id, int32_t value) : TData(id), Value(value) {}
  explicit TDataInt(TStream& stream);

  std::u16string GetAsText() const override;
  std::unique_ptr<TData> Clone() const override;
  bool AssignFrom(const TData* source) override;
  bool GetInt(int32_t& value) const override;
  int32_t Compare(const TData* other) const override;
  int32_t CompareInt(int32_t value) const override;
  bool StoreInt(int32_t& value) const override;
  void SaveToStream(TStream& stream) const override;

  int32_t Value;
};

class TDataBool : public TData {
 public:
  TDataBool(int32_t id, bool value) : TData(id), Value(value) {}
  explicit TDataBool(TStream& stream);

  // "True" or "False".
  std::u16string GetAsText() const override;
  std::unique_ptr<TData> Clone() const override;
  bool AssignFrom(const TData* source) override;
  bool GetBool(bool& value) const override;
  int32_t Compare(const TData* other) const override;
  // False orders below True.
  int32_t CompareBool(bool value) const override;
  bool StoreBool(bool& value) const override;
  void SaveToStream(TStream& stream) const override;

  bool Value;
};

class TDataFloat : public TData {
 public:
  TDataFloat(int32_t id, float value) : TData(id), Value(value) {}
  explicit TDataFloat(TStream& stream);

  // General form with 15 significant digits and the locale's decimal
  // separator: 0.1 shows as 0.100000001490116.
  std::u16string GetAsText() const override;
  std::unique_ptr<TData> Clone() const override;
  bool AssignFrom(const TData* source) override;
  bool GetFloat(float& value) const override;
  int32_t Compare(const TData* other) const override;
  // 0 for singles fewer than 6 units in the last place apart.
  int32_t CompareFloat(float value) const override;
  // Exact: +0 equals -0, neighbouring singles differ.
  bool StoreFloat(float& value) const override;
  void SaveToStream(TStream& stream) const override;

  float Value;
};

// Texts compare by UTF-16 code units, case-sensitive, so that any two
// different texts are told apart.
class TDataString : public TData {
 public:
  TDataString(int32_t id, std::u16string value) : TData(id), Value(std::move(value)) {}
  explicit TDataString(TStream& stream);

  std::u16string GetAsText() const override;
  std::unique_ptr<TData> Clone() const override;
  bool AssignFrom(const TData* source) override;
  bool GetString(std::u16string& value) const override;
  int32_t Compare(const TData* other) const override;
  int32_t CompareString(std::u16string_view value) const override;
  bool StoreString(std::u16string& value) const override;
  void SaveToStream(TStream& stream) const override;

  std::u16string Value;
};

// Bytes kept as a buffer (panning data, packed records). Read as text they
// are Windows-1252 characters.
class TDataBinaryString : public TData {
 public:
  TDataBinaryString(int32_t id, std::string value) : TData(id), Value(std::move(value)) {}
  explicit TDataBinaryString(TStream& stream);

  // "<binary data>".
  std::u16string GetAsText() const override;
  std::unique_ptr<TData> Clone() const override;
  bool GetString(std::u16string& value) const override;
  int32_t Compare(const TData* other) const override;
  // The bytes read as text, compared as TDataString does.
  int32_t CompareString(std::u16string_view value) const override;
  void SaveToStream(TStream& stream) const override;

  std::string Value;
};

}  // namespace zn
