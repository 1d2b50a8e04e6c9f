#pragma once
// TPlotterManager: the cutters the user set up and the plotter command
// languages, for the cut file manager (its cutter list and the media size
// of the chosen cutter).
//
// Where the cutters live - the contract shared with the cut spooler
// program, which sets them up: the per-user settings store (TSettingsStore)
// of RegistryKey, key RegistryKey + "\Plotters", that is the file
// <config home>/<Maker>/<Product>.conf, section [Plotters]. Each cutter is
// one binary value ("Name"=hex:...) named after the cutter, whose bytes are
// the definition text of TUserPlotter in Windows-1252, lines ended by
// CR LF. Values of another type, empty values and definitions that do not
// parse are skipped; both programs replace the file whole when they write.
//
// Caller protocol: create; set RegistryKey, DriversFile, EmulationsFile and
// SpoolFolder; LoadDatabase; LoadUserPlotters; use the names and the Info of
// the chosen cutter (media width and length).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "output/cutting/plotter_database.h"
#include "output/cutting/user_plotter.h"

namespace zn {

// The key of the professional edition, the default of RegistryKey.
inline constexpr char kDefaultPlotterRegistryKey[] = "Software\\CorvaneCorp\\ZantrelPro";
inline constexpr char kPlottersSubkey[] = "\\Plotters";
inline constexpr char kDriversFileName[] = "PlotterDrivers.dat";

// Held for the cut spooler's model of a plotter; nothing reads it.
struct TVirtualPlotter {
  uint8_t Byte1 = 0;
  uint8_t Byte2 = 1;
  int32_t Value1 = 0;
  int32_t Value2 = 0;
};

class TPlotterManager {
 public:
  // Frees the previous database and builds a new one: the built-in HPGL,
  // then the emulations of EmulationsFile, sorted by name.
  void LoadDatabase();
  // Replaces the cutter list with the valid definitions stored under
  // RegistryKey + "\Plotters", in their stored order. A missing store or
  // key gives an empty list. False, with LastError saying why, when the
  // store cannot be read (the list is empty then).
  bool LoadUserPlotters();

  // Stores Plotter (all three parts present) under its Name, replacing a
  // cutter of that name. False, with LastError, when the name is empty,
  // the parts are missing or the store cannot be written; the store is then
  // as before. The list is not reloaded.
  bool SaveUserPlotter(const TUserPlotter& plotter);
  // False when there was no such cutter or the store cannot be written.
  bool DeleteUserPlotter(const std::string& name);

  // The cutters' names in load order.
  std::vector<std::string> GetPlotterNames() const;
  void FillPlotterNames(std::vector<std::string>& names) const { names = GetPlotterNames(); }
  // The cutter named exactly Name, or null.
  const TUserPlotter* FindPlotter(const std::string& name) const;

  std::unique_ptr<TPlotterDatabase> Database;
  std::vector<TUserPlotter> UserPlotters;
  TVirtualPlotter VirtualPlotter;
  std::string DriversFile;  // named by the caller, not read
  std::string EmulationsFile;
  std::string RegistryKey = kDefaultPlotterRegistryKey;
  // Empty: the cut files folder of the system path table.
  std::string SpoolFolder;
  // The per-user settings folder; empty: the host's.
  std::string ConfigHome;
  std::string LastError;

 private:
  // The store file and key of the cutters; false with LastError when
  // RegistryKey names no store.
  bool LocatePlotters(std::string& fileName, std::string& key);
};

}  // namespace zn
