// Object records, templates and instances: the two lists, the step and draw passes,
// the depth order and the relinking swaps that keep every pointer to a record valid.
#include "mrowlix.h"

#include <new>

obj_data* obj_list = nullptr;
obj_data* ins_list = nullptr;

const int CP_DEPTH = 10;    // the controller paints the room first
const int CAT_DEPTH = 0;    // fighters paint over the backdrop
const int BAR_DEPTH = -10;  // the fight display paints over the fighters

const int CAT_FULL_HEALTH = 1000;  // hit points of a fresh fighter
const int CAT_FULL_RAGE = 1000;    // rage of a fully enraged fighter

// Allocates a zeroed record at the head of a list; null when there is no list or no memory.
obj_data* new_obj(obj_data** head) {
  if (!head) return nullptr;
  obj_data* record = new (std::nothrow) obj_data();
  if (!record) return nullptr;
  record->next = *head;
  *head = record;
  return record;
}

// Unlinks a record from a list and frees it; a record that is not in the list is left alone.
void free_obj(obj_data* record, obj_data** head) {
  if (!head) return;
  obj_data* prev = nullptr;
  for (obj_data* o = *head; o; prev = o, o = o->next) {
    if (o != record) continue;
    if (prev)
      prev->next = o->next;
    else
      *head = o->next;
    delete o;
    return;
  }
}

// Builds the three templates, the controller's first and the overlay's last.
bool create_objects() {
  if (!create_object(OBJ_CP)) return false;
  if (!create_object(OBJ_CAT)) return false;
  if (!create_object(OBJ_BAR)) return false;
  return true;
}

// Makes the template of one object type with that type's starting values.
obj_data* create_object(int type) {
  obj_data* o = new_obj(&obj_list);
  if (!o) return nullptr;
  o->type = type;
  switch (type) {
    case OBJ_CP:
      o->step = obj_step_cp;
      o->draw = obj_draw_cp;
      o->depth = CP_DEPTH;
      controller_first_choices(o);
      break;
    case OBJ_CAT:
      o->step = obj_step_cat;
      o->draw = obj_draw_cat;
      o->depth = CAT_DEPTH;
      o->portrait = nullptr;
      o->label = nullptr;
      o->state = CAT_DEFAULT;
      o->image_index = 0;
      o->image_timer = 0;
      o->opponent = nullptr;
      o->pushed = false;
      o->sound_delay = 0;
      o->max_health = CAT_FULL_HEALTH;
      o->health = o->max_health;
      o->hit_timer = 0;
      o->dead = false;
      o->rage = 0;
      o->max_rage = CAT_FULL_RAGE;
      o->berserk = false;
      o->walk_sprite = 0;
      o->attack_sprite = 0;
      o->growl_sprite = 0;
      o->guard_sprite = 0;
      o->cpu = false;
      o->knocks_back = true;
      break;
    case OBJ_BAR:
      o->step = obj_step_bar;
      o->draw = obj_draw_bar;
      o->depth = BAR_DEPTH;
      break;
    default:
      break;
  }
  return o;
}

// Makes a new instance at the head of the instance list as a copy of its type's template.
// Callers put it in depth order with refresh_depths().
obj_data* create_instance(int type, int x, int y) {
  obj_data* o = new_obj(&ins_list);
  if (!o) return nullptr;
  for (obj_data* t = obj_list; t; t = t->next) {
    if (t->type != type) continue;
    obj_data* own_next = o->next;
    *o = *t;
    o->next = own_next;
    break;
  }
  o->x = x;
  o->y = y;
  return o;
}

// Removes an instance from the instance list and frees it.
void destroy_instance(obj_data* instance) {
  if (!instance) return;
  free_obj(instance, &ins_list);
}

// One logic step of every instance; in the fight the two fighters take turns at stepping first.
void update_all() {
  update_keys();
  read_pads();
  read_toggle_keys();
  // A paused fight takes no step at all, its fighters' turns included.
  if (fight_paused()) return;

  static bool swap_cats = false;
  swap_cats = !swap_cats;

  bool swapped = false;
  if (cp && cp->p1_cat && cp->p2_cat && room == ROOM_FIGHT && swap_cats) {
    swap_instances_ex(cp->p1_cat, cp->p2_cat);
    swapped = true;
  }

  // The successor is taken first: a step may free its own record.
  for (obj_data* o = ins_list; o;) {
    obj_data* next = o->next;
    if (o->step) o->step(o);
    o = next;
  }

  // Put the fighters back, so that the painting order never changes.
  if (swapped && cp && cp->p1_cat && cp->p2_cat && room == ROOM_FIGHT) swap_instances_ex(cp->p1_cat, cp->p2_cat);
}

// One drawing pass of every instance onto the target, in list order, back to front; a paused
// fight is not drawn anew, since drawing moves its animations on.
void redraw_all(BITMAP* target) {
  if (fight_paused()) {
    draw_paused_fight(target);
  } else {
    // The successor is taken first: a fighter frees its own record once the fight is left.
    for (obj_data* o = ins_list; o;) {
      obj_data* next = o->next;
      if (o->draw) o->draw(o, target);
      o = next;
    }
  }
  draw_sound_sign(target);
}

// Sorts the instance list by descending depth, keeping equal depths in their order.
void refresh_depths() {
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (obj_data* o = ins_list; o;) {
      obj_data* next = o->next;
      if (next && next->depth > o->depth) {
        swap_instances(o, next);
        exchanged = true;
      }
      o = next;
    }
  }
}

// Finds the instance just before `a`; sets *found false when `a` is not in the list.
static obj_data* predecessor(obj_data* a, bool* found) {
  *found = true;
  if (ins_list == a) return nullptr;
  for (obj_data* o = ins_list; o; o = o->next)
    if (o->next == a) return o;
  *found = false;
  return nullptr;
}

// Moves b, which directly follows a, to just before a.
void swap_instances(obj_data* a, obj_data* b) {
  if (!a || !b) return;
  bool found;
  obj_data* prev = predecessor(a, &found);
  if (!found) return;
  if (prev)
    prev->next = b;
  else
    ins_list = b;
  a->next = b->next;
  b->next = a;
}

// Exchanges the places of two instances in the list, adjacent or not.
void swap_instances_ex(obj_data* a, obj_data* b) {
  if (!a || !b || a == b) return;
  if (a->next == b) {
    swap_instances(a, b);
    return;
  }
  if (b->next == a) {
    swap_instances(b, a);
    return;
  }
  bool a_found, b_found;
  obj_data* a_prev = predecessor(a, &a_found);
  obj_data* b_prev = predecessor(b, &b_found);
  if (!a_found || !b_found) return;
  obj_data* a_next = a->next;
  obj_data* b_next = b->next;
  if (a_prev)
    a_prev->next = b;
  else
    ins_list = b;
  if (b_prev)
    b_prev->next = a;
  else
    ins_list = a;
  b->next = a_next;
  a->next = b_next;
}
