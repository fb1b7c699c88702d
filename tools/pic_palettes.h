// Every colour the generator paints with, one palette per scene, each colour named once so
// a change of colour is a change of one line. The cats' fur, eyes and lettering are their
// looks (pic_looks.h); the line colour and the transparent magenta are the canvas's.
#ifndef MROWLIX_PIC_PALETTES_H
#define MROWLIX_PIC_PALETTES_H

#include <cstdint>

namespace pic {

const uint32_t WHITE = 0xFFFFFF;  // what a colour is mixed toward to light it
const uint32_t BLACK = 0x000000;  // what a colour is mixed toward to shade it, and a flash's night

// Colours that stand for a player or a fighter wherever they show.
namespace shared_colours {
const uint32_t P1_COLOUR = 0xFF5A28;      // player 1: cursor, portrait frame
const uint32_t P2_COLOUR = 0x30A8FF;      // player 2
const uint32_t MUTANT_TOP = 0xD8FF60;     // the mutant's lettering, toxic green at the top
const uint32_t MUTANT_BOTTOM = 0x30A010;  // and at its foot
const uint32_t MUTANT_PLATE = 0x102008;   // the plate behind the mutant's name
const double STARLIGHT[3] = {0.85, 0.88, 1.0};  // red, green, blue of the stars in every night sky
const uint32_t MOON_SEAS = 0x806040;      // what a moon's seas are mixed toward
const uint32_t LAMP_GLOW = 0x604010;      // the warm light a lamp adds around itself
const uint32_t PUPIL = 0x050308;          // the slit of an eye glowing in the dark
}  // namespace shared_colours

// The fighters drawn by the rig, beside their own looks.
namespace fighter_colours {
const uint32_t EYE_GLINT = 0xFFFFFF;      // the light in the eye
const uint32_t SCAR = 0xE8A0A8;           // the scar across the eye
const uint32_t MOUTH = 0x701018;          // inside the open mouth
const uint32_t FANG = 0xFFF8E8;           // the fangs
const uint32_t CLAW = 0xFFFCF0;           // the claws of a striking paw
}  // namespace fighter_colours

// The portraits, head-on.
namespace portrait_colours {
const uint32_t EYE_GLINT = 0xFFFFFF;      // the light in each eye
const uint32_t SCAR = 0xE89098;           // the scar across the eye
const uint32_t FANG = 0xFFFAF0;           // the fangs
const uint32_t SNARL_MOUTH = 0x6A0C14;    // inside the wide snarl
const uint32_t TONGUE = 0xB03040;         // the tongue in the snarl
const uint32_t CLENCHED_MOUTH = 0x3A060C; // behind the clenched teeth
const uint32_t TEETH = 0xF4F0E4;          // the clenched teeth
const uint32_t WHISKERS = 0xF4F0E8;       // the whiskers
}  // namespace portrait_colours

// The fight backdrop: the alley at night, dark so the fighters stand out from it.
namespace arena_colours {
const uint32_t SKY_TOP = 0x04050E;        // night sky overhead
const uint32_t SKY_BOTTOM = 0x1C1A34;     // and at the roofs
const uint32_t MOON = 0xE8E4D0;           // the moon
const uint32_t BLOCKS = 0x0E0E1E;         // the distant blocks, a random shade darker each
const uint32_t WINDOW_WARM = 0xC89840;    // a lit window
const uint32_t WINDOW_COLD = 0x7890B0;    // a window lit by a screen
const uint32_t BRICKS = 0x281C24;         // the alley's back wall
const uint32_t CAPPING_TOP = 0x3A3846;    // the course capping the wall, lit edge
const uint32_t CAPPING_BOTTOM = 0x18161E; // and its foot
const uint32_t IRON = 0x101018;           // the fire escape, the window bars, the lamp
const uint32_t IRON_LIT = 0x4A4C60;       // the iron's edges where the light catches them
const uint32_t DOOR_FRAME = 0x121018;     // the door's frame
const uint32_t DOOR_TOP = 0x34303C;       // the door, top
const uint32_t DOOR_BOTTOM = 0x1A1820;    // the door, foot
const uint32_t DOOR_PLANKS = 0x0E0C12;    // the gaps between its planks
const uint32_t WINDOW_GLOW = 0x3A4A68;    // the barred window, dimly lit from inside
const uint32_t WATCHER = 0x06060C;        // the cat watching from that window
const uint32_t WATCHER_EYE = 0xE0D040;    // its eyes
const uint32_t PIPE = 0x20242C;           // the drain pipe
const uint32_t PIPE_BRACKETS = 0x363C48;  // its brackets
const uint32_t POSTER = 0xA89C80;         // the torn posters
const uint32_t POSTER_INK = 0x2A2018;     // the cat printed on them, and their heading
const uint32_t SCRATCH_CORE = 0x8A7A70;   // claw marks in the bricks
const uint32_t SCRATCH_RIM = 0x1A1014;    // their dark edges
const uint32_t SPRAYED_CAT = 0x40A8A0;    // the cat's head sprayed on the bricks
const uint32_t BULB = 0xFFF0B0;           // the lamp's bulb
const uint32_t WALL_FOOT = 0x06060A;      // the shadow along the foot of the wall
const uint32_t PAVEMENT_FAR = 0x22222C;   // the pavement at the wall
const uint32_t PAVEMENT_NEAR = 0x16161E;  // the pavement at the kerb
const uint32_t PAVING_LINES = 0x0C0C12;   // the joints between the flags
const uint32_t KERB_BACK = 0x2E2E38;      // the kerb's top, at its back edge
const uint32_t KERB_EDGE = 0x727082;      // its front edge, lit: where the fighters stand
const uint32_t KERB_FACE = 0x0A0A10;      // its face and the gutter, below the fighters' feet
const uint32_t BIN_LIT = 0x4A5058;        // the bin's lit side
const uint32_t BIN_SHADE = 0x1A1E24;      // its shaded side
const uint32_t BIN_LID = 0x2A2E36;        // its lid
const uint32_t BOX = 0x4A3420;            // the big box
const uint32_t BOX_SMALL = 0x3E2C1A;      // the box on top of it
const uint32_t BOX_SEAMS = 0x1A1008;      // the boxes' seams
const uint32_t LAMP_BEAM = 0xFFE8A0;      // the beam from the lamp down to the pavement
const uint32_t PUDDLE_SHINE = 0x8A8AA0;   // the puddle where the lamp shows in it
const uint32_t PUDDLE = 0x1A1A28;         // the puddle at its edge
}  // namespace arena_colours

// The fight display's plate.
namespace bar_colours {
const uint32_t PLATE_TOP = 0x3A3444;      // the plate at the top
const uint32_t PLATE_BOTTOM = 0x121018;   // and at the foot
const uint32_t PLATE_EDGE = 0x8A8098;     // the lit top edge
const uint32_t SCRATCHES = 0x5A5268;      // scratches across it
const uint32_t RIVET_SHINE = 0xB0A8C0;    // a rivet's lit side
const uint32_t RIVET_SHADE = 0x2A2430;    // its shaded side
const uint32_t VS_TOP = 0xFFE070;         // the VS lettering at the top
const uint32_t VS_BOTTOM = 0xC02010;      // and at its foot
const uint32_t VS_SLASHES = 0xFFF4E0;     // the claw marks through it
}  // namespace bar_colours

// The menu: the roofs at night, the turning picture's moon, the buttons.
namespace menu_colours {
const uint32_t SKY_TOP = 0x04040E;        // night sky overhead
const uint32_t SKY_BOTTOM = 0x2A1030;     // and at the roofs
const uint32_t MOON = 0xE8D8B0;           // the moon over the roofs
const uint32_t SKYLINE = 0x0A0810;        // roofs, the water tower and the cats on them
const uint32_t TOWER_BANDS = 0x3A3050;    // the water tower's bands
const uint32_t BLACK_CAT_EYE = 0xE0D020;  // the black cat's eye on the roof, and its pair in a gap
const uint32_t GREY_CAT_EYE = 0x60E040;   // the grey cat's eye, and its pair in a gap
const uint32_t STRAY_EYES = 0xFF6020;     // a third cat's eyes in the dark
const uint32_t WINDOW = 0x08060C;         // the window the turning picture covers
const uint32_t TITLE_GLOW = 0x801020;     // the red glow behind the title
const uint32_t TITLE_TOP = 0xFFE880;      // the title's lettering at the top
const uint32_t TITLE_BOTTOM = 0xD01808;   // and at its foot
const uint32_t TITLE_SLASH_CORE = 0xFFFFFF;  // the claw marks by the title
const uint32_t TITLE_SLASH_RIM = 0x901010;   // their edges
const uint32_t BIG_MOON_LIGHT = 0xFFF6D8;    // the turning picture's moon, its lit side
const uint32_t BIG_MOON_DARK = 0xD8B060;     // and its far side
const uint32_t BIG_MOON_SEAS = 0xC09858;     // its seas
const uint32_t BIG_MOON_CAT = 0x120C18;      // the cat and the roof against it
const uint32_t BIG_MOON_CAT_EYE = 0xFFD020;  // that cat's eye
const uint32_t BUTTON_TOP = 0x9A2020;        // a button's plate at the top
const uint32_t BUTTON_BOTTOM = 0x3A0810;     // and at the foot
const uint32_t BUTTON_SHINE = 0xFFFFFF;      // the shine along its top
const uint32_t BUTTON_SLASH_CORE = 0x200408; // the claw marks on it
const uint32_t BUTTON_SLASH_RIM = 0x5A1018;  // their edges
const uint32_t WORD_TOP = 0xFFFFFF;          // a button's word at the top
const uint32_t WORD_BOTTOM = 0xFFC040;       // and at its foot
}  // namespace menu_colours

// The flash pictures.
namespace flash_colours {
const uint32_t SKULL_GLOW = 0x501010;     // the red dark around the skull
const uint32_t BONE_LIGHT = 0xF8F0DC;     // the skull's lit bone
const uint32_t BONE_DARK = 0x8A7E68;      // its shaded bone
const uint32_t BONE_LINE = 0x1A1008;      // its outline and the teeth's
const uint32_t SOCKETS = 0x0A0404;        // its eye sockets and nose
const uint32_t SOCKET_EMBERS = 0xFF3010;  // the embers in the sockets
const uint32_t TEETH = 0xF0E8D0;          // its teeth
const uint32_t EYES_YELLOW = 0xE0D020;    // eyes in the dark: yellow
const uint32_t EYES_GREEN = 0x60F040;     // green
const uint32_t EYES_ORANGE = 0xFF7020;    // orange
const uint32_t EYES_BIG = 0xFFD020;       // the big pair in the middle
const uint32_t MUTANT_GLOW = 0x206020;    // the green light behind the mutant
const uint32_t MUTANT_SHAPE = 0x020402;   // the mutant's shape
const uint32_t MUTANT_EYE = 0xFF2010;     // its eye
const uint32_t TORN_TOP = 0x2A0206;       // the torn screen, top left
const uint32_t TORN_BOTTOM = 0x060002;    // and bottom right
const uint32_t TORN_CORE = 0xFFF0E0;      // the tears
const uint32_t TORN_RIM = 0x900010;       // their bleeding edges
const uint32_t GRAVE_SKY_TOP = 0x020208;  // the graveyard's sky overhead
const uint32_t GRAVE_SKY_BOTTOM = 0x1A0A20;  // and at the ground
const uint32_t GRAVE_MOON = 0xD0D8E0;     // its moon
const uint32_t GRAVE_GROUND = 0x06040A;   // its ground
const uint32_t GRAVESTONES = 0x0C0A12;    // the cat-eared stones
const uint32_t STONE_PAWS = 0x2A2634;     // the paw carved in each
const uint32_t IRIS_GLOW = 0x2A1A04;      // the dark around the huge eye
const uint32_t IRIS_LIGHT = 0xFFF080;     // its iris at the pupil
const uint32_t IRIS_DARK = 0xC07000;      // and at the rim
const uint32_t IRIS_GLINT = 0xFFFFFF;     // the light in it
const uint32_t PAWS_GLOW = 0x200408;      // the dark red behind the paw prints
const uint32_t PAW_PRINTS = 0xC01020;     // the paw prints
}  // namespace flash_colours

// The captions: the selection heading and the fight-end caption.
namespace strings_colours {
const uint32_t HEADING_TOP = 0xFFE880;    // the heading's lettering at the top
const uint32_t HEADING_BOTTOM = 0xE02010; // and at its foot
const uint32_t CAPTION_TOP = 0xFFFFFF;    // the caption's lettering at the top
const uint32_t CAPTION_BOTTOM = 0xFFB020; // and at its foot
}  // namespace strings_colours

// The small sprites: cursors, hit splash, level caption and digits.
namespace various_colours {
const uint32_t TAG_LETTERS = 0xFFFFFF;    // P1 and P2 on the cursors
const uint32_t BURST = 0xFFB020;          // the first splash's burst
const uint32_t BURST_HEART = 0xFFFFF0;    // and its white-hot heart
const uint32_t FLASH_CORE = 0xFFFFFF;     // the first splash's slashes
const uint32_t FLASH_RIM = 0xFFC020;      // their edges
const uint32_t BURN_CORE = 0xFFF0C0;      // the second splash's slashes
const uint32_t BURN_RIM = 0xE02010;       // their edges
const uint32_t SPARK_GOLD = 0xFFE060;     // its sparks, one kind
const uint32_t SPARK_RED = 0xFF4020;      // and the other
const uint32_t FADE_CORE = 0xB01020;      // the third splash's slashes
const uint32_t FADE_RIM = 0x500810;       // their edges
const uint32_t LEVEL_TOP = 0xFFFFFF;      // the level caption and digits at the top
const uint32_t LEVEL_BOTTOM = 0xFFB020;   // and at their foot
}  // namespace various_colours

// The review pictures, never the game's.
namespace review_colours {
const uint32_t CHECKER_LIGHT = 0x8A8A8A;  // the checker board where a sheet is transparent
const uint32_t CHECKER_DARK = 0x6A6A6A;   // its other squares
const double GRID[3] = {0, 0.9, 0.9};     // red, green, blue of the cell grid's lines
}  // namespace review_colours

}  // namespace pic

#endif
