// Object records, templates, instances, the step and draw passes, depth order.
#include "mrowlix.h"

obj_data* obj_list = nullptr;
obj_data* ins_list = nullptr;
obj_data* new_obj(obj_data**) { return nullptr; }
void free_obj(obj_data*, obj_data**) {}
bool create_objects() { return true; }
obj_data* create_object(int) { return nullptr; }
obj_data* create_instance(int, int, int) { return nullptr; }
void destroy_instance(obj_data*) {}
void update_all() {}
void redraw_all(BITMAP*) {}
void refresh_depths() {}
void swap_instances(obj_data*, obj_data*) {}
void swap_instances_ex(obj_data*, obj_data*) {}
