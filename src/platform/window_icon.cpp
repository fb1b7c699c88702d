// The window's icon as today's desktops read it: the _NET_WM_ICON property, width, height and
// ARGB pixels, set on the window Allegro made. The library itself sets only the old WM hints'
// icon pixmap, which docks, task bars and window switchers no longer look at.
#include <allegro.h>

#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

#ifdef ALLEGRO_WITH_XWINDOWS
#include <xalleg.h>
#include <dlfcn.h>
#endif

namespace {

const int MOST_WINDOW_DEPTH = 8;  // windows between the library's and the root, at most

// "#RRGGBB" as an opaque ARGB value, "None" as a clear one.
unsigned long xpm_argb(const std::string& colour) {
  if (colour.size() != 7 || colour[0] != '#') return 0;
  return 0xff000000ul | std::strtoul(colour.c_str() + 1, nullptr, 16);
}

}  // namespace

std::vector<unsigned long> icon_cardinals(const std::vector<std::string>& lines) {
  int w = 0, h = 0, colours = 0, key = 0;
  if (lines.empty() || std::sscanf(lines[0].c_str(), "%d %d %d %d", &w, &h, &colours, &key) != 4) return {};
  if (w < 1 || h < 1 || colours < 1 || key < 1 || (long)lines.size() != 1L + colours + h) return {};
  std::vector<std::string> keys;
  std::vector<unsigned long> argb;
  for (int c = 1; c <= colours; c++) {
    const std::string& entry = lines[c];
    if ((int)entry.size() < key + 3) return {};
    keys.push_back(entry.substr(0, key));
    argb.push_back(xpm_argb(entry.substr(key + 3)));
  }
  std::vector<unsigned long> out = {(unsigned long)w, (unsigned long)h};
  for (int y = 0; y < h; y++) {
    const std::string& row = lines[1 + colours + y];
    if ((int)row.size() != w * key) return {};
    for (int x = 0; x < w; x++) {
      const std::string pixel = row.substr(x * key, key);
      size_t i = 0;
      while (i < keys.size() && keys[i] != pixel) i++;
      if (i == keys.size()) return {};
      out.push_back(argb[i]);
    }
  }
  return out;
}

void give_window_net_icon(const std::vector<std::string>& lines) {
#ifdef ALLEGRO_WITH_XWINDOWS
  const std::vector<unsigned long> data = icon_cardinals(lines);
  if (data.empty() || !_xwin.display || !_xwin.window) return;
  // Xlib is loaded with the library; its calls are looked up, not linked.
  typedef Atom (*intern_atom)(Display*, const char*, Bool);
  typedef int (*change_property)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int);
  typedef int (*flush)(Display*);
  typedef Status (*query_tree)(Display*, Window, Window*, Window*, Window**, unsigned int*);
  typedef int (*free_memory)(void*);
  void* intern = dlsym(RTLD_DEFAULT, "XInternAtom");
  void* change = dlsym(RTLD_DEFAULT, "XChangeProperty");
  void* flush_now = dlsym(RTLD_DEFAULT, "XFlush");
  void* tree = dlsym(RTLD_DEFAULT, "XQueryTree");
  void* free_now = dlsym(RTLD_DEFAULT, "XFree");
  if (!intern || !change || !flush_now || !tree || !free_now) return;
  // The library's own thread reads the display's events: it is kept out while we write.
  XLOCK();
  // The library draws into a window inside the one the desktop manages, which carries the name,
  // the class and the old icon: the icon goes there, the child of the root.
  Window top = _xwin.window;
  for (int depth = 0; depth < MOST_WINDOW_DEPTH; depth++) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!reinterpret_cast<query_tree>(tree)(_xwin.display, top, &root, &parent, &children, &count)) break;
    if (children) reinterpret_cast<free_memory>(free_now)(children);
    if (!parent || parent == root) break;
    top = parent;
  }
  const Atom net_wm_icon = reinterpret_cast<intern_atom>(intern)(_xwin.display, "_NET_WM_ICON", False);
  const Atom cardinal = reinterpret_cast<intern_atom>(intern)(_xwin.display, "CARDINAL", False);
  // Format 32 properties travel as longs, whatever a long's size.
  reinterpret_cast<change_property>(change)(_xwin.display, top, net_wm_icon, cardinal, 32, PropModeReplace,
                                            reinterpret_cast<const unsigned char*>(data.data()), (int)data.size());
  reinterpret_cast<flush>(flush_now)(_xwin.display);
  XUNLOCK();
#else
  (void)lines;
#endif
}
