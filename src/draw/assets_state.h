// The game's loaded data and the loading that brings it in: their record. One for the program,
// filled once at start-up and kept for the whole run.
#ifndef MROWLIX_ASSETS_STATE_H
#define MROWLIX_ASSETS_STATE_H

#include <string>

#include "data_ids.h"

struct SAMPLE;
struct spr_data;

// Every loaded sprite and sample, and how the loading went.
struct game_assets {
  spr_data* spr_list = nullptr;    // first frames of every sprite, newest first
  SAMPLE* sound[SOUND_COUNT] = {};  // every loaded sample by index
  char loading_text[64] = "Loading GAME DATA...";  // the loading bar's caption
  int current_load = 0;            // the loading bar's progress, up to its full width
  const char* failed_path = "";    // the file that stopped the loading, "" while none has
  std::string failed_reason;       // and why
  std::string failure_detail;      // load_failure_detail's last answer, kept for its caller
};
extern game_assets assets;  // the program's loaded data

#endif
