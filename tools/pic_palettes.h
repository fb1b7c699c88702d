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
const uint32_t SKY_TOP = 0x141C3C;        // night sky overhead, moonlit blue
const uint32_t SKY_BOTTOM = 0x383A60;     // and at the roofs, where the town's glow lifts it
const uint32_t MOON = 0xE8E4D0;           // the moon
const uint32_t BLOCKS = 0x262A44;         // the distant blocks, a random shade darker each
const uint32_t WINDOW_WARM = 0xC89840;    // a lit window
const uint32_t WINDOW_COLD = 0x7890B0;    // a window lit by a screen
const uint32_t BRICKS = 0x48323A;         // the alley's back wall
const uint32_t CAPPING_TOP = 0x6A6878;    // the course capping the wall, lit edge
const uint32_t CAPPING_BOTTOM = 0x2C2A36; // and its foot
const uint32_t IRON = 0x101018;           // the fire escape, the window bars, the lamp
const uint32_t IRON_LIT = 0x4A4C60;       // the iron's edges where the light catches them
const uint32_t DOOR_FRAME = 0x121018;     // the door's frame
const uint32_t DOOR_TOP = 0x4C4656;       // the door, top
const uint32_t DOOR_BOTTOM = 0x2A2632;    // the door, foot
const uint32_t DOOR_PLANKS = 0x0E0C12;    // the gaps between its planks
const uint32_t WINDOW_GLOW = 0x3A4A68;    // the barred window, dimly lit from inside
const uint32_t WATCHER = 0x06060C;        // the cat watching from that window
const uint32_t WATCHER_EYE = 0xE0D040;    // its eyes
const uint32_t PIPE = 0x2E3440;           // the drain pipe
const uint32_t PIPE_BRACKETS = 0x363C48;  // its brackets
const uint32_t POSTER = 0xA89C80;         // the torn posters
const uint32_t POSTER_INK = 0x2A2018;     // the cat printed on them, and their heading
const uint32_t SCRATCH_CORE = 0x8A7A70;   // claw marks in the bricks
const uint32_t SCRATCH_RIM = 0x1A1014;    // their dark edges
const uint32_t SPRAYED_CAT = 0x40A8A0;    // the cat's head sprayed on the bricks
const uint32_t BULB = 0xFFF0B0;           // the lamp's bulb
const uint32_t WALL_FOOT = 0x06060A;      // the shadow along the foot of the wall
const uint32_t PAVEMENT_FAR = 0x40404E;   // the pavement at the wall
const uint32_t PAVEMENT_NEAR = 0x34343F;  // the pavement at the kerb
const uint32_t PAVING_LINES = 0x0C0C12;   // the joints between the flags
const uint32_t KERB_BACK = 0x4A4A58;      // the kerb's top, at its back edge
const uint32_t KERB_EDGE = 0x8A889C;      // its front edge, lit: where the fighters stand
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
const uint32_t IRIS_HEART = 0x2E2810;      // the turning eye's iris round the pupil, dark under the buttons' words
const uint32_t IRIS_MIDDLE = 0xC89A30;     // further out, lit gold
const uint32_t IRIS_RIM = 0x8C6A22;        // toward its edge
const uint32_t IRIS_POOL = 0xFFE4A0;       // the moonlight pooled low in it
const uint32_t IRIS_FIBRE_LIGHT = 0xB89440;  // the light fibres of the iris
const uint32_t IRIS_FIBRE_DARK = 0x080602;   // the dark ones, and the pits
const uint32_t PUPIL_SHEEN = 0x101624;     // the sheen along the pupil's edge
const uint32_t PUPIL_DARK = 0x030305;      // the pupil
const uint32_t EYE_GLINT = 0xC0C8D8;       // a window's light caught on the eye
const uint32_t BUTTON_TOP = 0x9A2020;        // a button's plate at the top
const uint32_t BUTTON_BOTTOM = 0x3A0810;     // and at the foot
const uint32_t BUTTON_SHINE = 0xFFFFFF;      // the shine along its top
const uint32_t BUTTON_SLASH_CORE = 0x200408; // the claw marks on it
const uint32_t BUTTON_SLASH_RIM = 0x5A1018;  // their edges
const uint32_t WORD_TOP = 0xFFFFFF;          // a button's word at the top
const uint32_t WORD_BOTTOM = 0xFFC040;       // and at its foot
}  // namespace menu_colours

// The flash pictures: the game's night at its worst, each in its own dark light.
namespace flash_colours {
const uint32_t FACE_NIGHT = 0x0C1020;     // the faint cold light over its head
const uint32_t FACE_DARK = 0x07070C;      // the cat's face coming out of the dark
const uint32_t FACE_EARS = 0x1A0C10;      // the insides of its ears
const uint32_t FACE_NOSE = 0x100808;      // its nose
const uint32_t FACE_UNDERLIGHT = 0x8A9A30;  // the sick light from below on its chin and fangs
const uint32_t FACE_EYE = 0xD8E040;       // its eyes
const uint32_t FACE_MOUTH = 0x1A0406;     // inside its mouth
const uint32_t FANG = 0xE8E4C0;           // its fangs
const uint32_t ALLEY_NIGHT = 0x05060C;    // the alley where the eyes are, overhead
const uint32_t ALLEY_GROUND = 0x0C0E18;   // and at its wet ground
const uint32_t ALLEY_SHAPES = 0x020206;   // the bins, boxes and ladder in it
const uint32_t ALLEY_BRICKS = 0x2A2A3A;   // its back wall
const uint32_t MOONLIT_EDGE = 0x3A4868;   // their edges in the moonlight
const uint32_t EYES_YELLOW = 0xE0D020;    // eyes in the dark: yellow
const uint32_t EYES_GREEN = 0x60F040;     // green
const uint32_t EYES_ORANGE = 0xFF7020;    // orange
const uint32_t TOXIC_GLOW = 0x40C020;     // the mutant's green light at the alley's end
const uint32_t WALLS = 0x06080A;          // the alley's walls toward it
const uint32_t MUTANT_SHAPE = 0x010201;   // the mutant's shape and its shadow
const uint32_t MUTANT_EYE = 0xFF2010;     // its eye
const uint32_t PLANK_LIT = 0x4A4034;      // the torn door's planks, in the light
const uint32_t PLANK_DARK = 0x1A1612;     // and in the dark
const uint32_t RAW_WOOD = 0xB09870;       // the splinters where the claws went through
const uint32_t HOLE = 0x020103;           // the dark behind the door
const uint32_t PEEPING_EYE = 0xF0C020;    // the eye looking through
const uint32_t ASPHALT = 0x121216;        // the wet road under the chalk outline
const uint32_t LAMP_POOL = 0x8A7A50;      // the street lamp's light on it
const uint32_t CHALK = 0xE8E8E0;          // the chalk outline
const uint32_t STAIN = 0x200608;          // the dark stain by its head
const uint32_t TRACKS = 0x06060A;         // the tracks leading away
const uint32_t WALL_BRICKS = 0x2A2024;    // the wall the posters are pasted on
const uint32_t PAPER = 0xC8C0A8;          // the posters
const uint32_t PAPER_DARK = 0x8A8270;     // a poster in the shadow
const uint32_t INK = 0x181410;            // their print
const uint32_t PHOTO = 0x3A3830;          // the photo of the missing cat
const uint32_t FLICKER = 0xC0D0E0;        // the cold light flickering over them
const uint32_t DRIP = 0x300808;           // what runs down from the torn poster
const uint32_t KERB_STONE = 0x2A2A30;     // the kerb over the drain
const uint32_t GRATE = 0x0A0A0E;          // the drain's grate
const uint32_t GRATE_LIT = 0x5A5A68;      // its bars' lit edges
const uint32_t DRAIN_DARK = 0x000000;     // the dark under it
const uint32_t CLAW_PAW = 0x141418;       // the paw reaching out
const uint32_t CLAWS = 0xD8D0C0;          // its claws
}  // namespace flash_colours

// The captions: the selection heading and the fight-end caption.
namespace strings_colours {
const uint32_t HEADING_TOP = 0xFFE880;    // the heading's lettering at the top
const uint32_t HEADING_BOTTOM = 0xE02010; // and at its foot
const uint32_t HEADING_GLOW = 0x32285A;   // the night sky's glow behind the heading
const uint32_t HEADING_STARS = 0xC8C8E8;  // the stars in it
const uint32_t CAPTION_TOP = 0xFFFFFF;    // the caption's lettering at the top
const uint32_t CAPTION_BOTTOM = 0xFFB020; // and at its foot
}  // namespace strings_colours

// The small sprites: cursors, hit splash, level caption and digits.
namespace various_colours {
const uint32_t TAG_LETTERS = 0xFFFFFF;    // P1 and P2 on the cursors
const uint32_t BURST = 0xFFF0A8;          // the first splash's burst, white-hot so it flashes on every coat
const uint32_t BURST_HEART = 0xFFFFF0;    // and its white-hot heart
const uint32_t FLASH_CORE = 0xFFFFFF;     // the first splash's slashes
const uint32_t FLASH_RIM = 0xFFF0A0;      // their edges
const uint32_t BURN_CORE = 0xFFFAE0;      // the second splash's slashes
const uint32_t BURN_RIM = 0xFFEC98;       // their edges, still glowing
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

// The game's icon: the yellow cat's head in its own look, with these besides.
namespace icon_colours {
const uint32_t EYE = 0x8CE050;           // iris, lighter than the fighter's so it carries at 48 pixels
const uint32_t EYE_GLINT = 0xFFFFFF;     // the light in each eye
const uint32_t FANG = 0xFFFFF0;          // the one fang the snarl bares
const uint32_t REVIEW_LIGHT = 0xF0F0F0;  // the review's light panel, as a light desktop
const uint32_t REVIEW_DARK = 0x202228;   // and its dark one
}  // namespace icon_colours

}  // namespace pic

#endif
