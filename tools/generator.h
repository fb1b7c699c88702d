// The asset generator: every picture and sound of the game, made from code.
#ifndef MROWLIX_GENERATOR_H
#define MROWLIX_GENERATOR_H

#include "data_ids.h"

#include <cstddef>
#include <string>

// Where the samples go inside the data folder: the game's sound folder past its data folder.
inline const char* const SAMPLE_SUBFOLDER = SOUND_FOLDER + DATA_FOLDER_LENGTH;

// Writes the 17 sheets into data_dir and review pictures into review_dir; false on a write error.
bool make_pictures(const std::string& data_dir, const std::string& review_dir);
// Writes the 47 samples into data_dir/SAMPLE_SUBFOLDER and review pictures into review_dir; false on a write error.
bool make_sounds(const std::string& data_dir, const std::string& review_dir);

// True when `file`, a name of gdata_table without its folder, is one of the sheets the generator makes.
bool is_sheet_file(const std::string& file);
// Writes that one sheet into data_dir and its review pictures into review_dir, as a full run does.
bool make_sheet_file(const std::string& file, const std::string& data_dir, const std::string& review_dir);
// True when `file`, a name of SAMPLE_FILES without its folder, is one of the samples the generator makes.
bool is_sample_file(const std::string& file);
// Writes that one sample into data_dir/SAMPLE_SUBFOLDER and its spectrogram into review_dir, as a full run does.
bool make_sample_file(const std::string& file, const std::string& data_dir, const std::string& review_dir);

// Lets a maker that takes nothing stand in a table beside the makers that take a number.
template <typename T, T (*MAKE)()>
T no_param(int) {
  return MAKE();
}

// A file name without its extension: what its review pictures' names are made from.
inline std::string stem_of(const std::string& file) { return file.substr(0, file.rfind('.')); }

// The row of a table of jobs whose file, as file_of names it, is `file`; null when none is.
template <typename Row, size_t N, typename Name>
const Row* job_for(const Row (&table)[N], const std::string& file, Name file_of) {
  for (const Row& row : table)
    if (file == file_of(row)) return &row;
  return nullptr;
}

// True when each file of a table of the game's (the rows with a path) has exactly one row in a
// table of jobs, and the jobs have no other rows; the two functions read the id of a row.
template <typename Job, size_t N, typename File, size_t M, typename JobId, typename FileId>
constexpr bool one_job_per_file(const Job (&jobs)[N], const File (&files)[M], JobId job_id, FileId file_id) {
  size_t listed = 0;
  for (const File& f : files) {
    if (!f.path) continue;
    listed++;
    int rows = 0;
    for (const Job& j : jobs) rows += job_id(j) == file_id(f);
    if (rows != 1) return false;
  }
  return listed == N;
}

#endif
