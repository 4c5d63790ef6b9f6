// The floor of start-up: a bare GTK 4 window of the app's size with one drawing area that fills
// itself with a colour, and nothing else. It runs until it is ended by a signal or, with
// STRATOVANE_SMOKE_TEST=1 (as the app), until its first frame is drawn.
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>

namespace {

void draw(GtkDrawingArea* area, cairo_t* cr, int width, int height, gpointer) {
    cairo_set_source_rgb(cr, 0.36, 0.62, 0.93);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    const char* smoke = std::getenv("STRATOVANE_SMOKE_TEST");
    if (smoke && std::strcmp(smoke, "1") == 0)
        g_idle_add_once([](gpointer window) { gtk_window_destroy(GTK_WINDOW(window)); },
                        gtk_widget_get_root(GTK_WIDGET(area)));
}

}  // namespace

int main() {
    if (!gtk_init_check()) return 1;
    GtkWidget* window = gtk_window_new();
    gtk_window_set_title(GTK_WINDOW(window), "Bare window");
    gtk_window_set_default_size(GTK_WINDOW(window), 393, 852);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(area), &draw, nullptr, nullptr);
    gtk_window_set_child(GTK_WINDOW(window), area);
    gtk_window_present(GTK_WINDOW(window));
    while (g_list_model_get_n_items(gtk_window_get_toplevels()) > 0) g_main_context_iteration(nullptr, TRUE);
    return 0;
}
