/* The end-to-end tests' questions to the X server about windows, focus and the pointer, from one
 * client that stays connected for the whole test. The tests ask while they wait, ten or twenty
 * times a second, and a program started per question (xdotool, xwininfo, xprop) cost more of the
 * processor than the student program being tested. One question a line on standard input; its
 * answer is zero or more lines on standard output, then a line holding a single ".":
 *
 *   windows PID     each viewable window whose _NET_WM_PID is PID, as "ID WxH", in the order of
 *                   the window tree (as xdotool's search lists them)
 *   named REGEX     the id of each viewable window whose title matches the extended regular
 *                   expression, case ignored (as xdotool's search --name)
 *   focus           the window that has the keyboard: the focused window or its nearest ancestor
 *                   with a class (as xdotool's getwindowfocus); nothing when none has
 *   pointer         the pointer's place on the screen, "X Y"
 *   corner ID       the top-left corner of the window's own area on the screen, "X Y" (as
 *                   xwininfo's absolute upper-left); nothing when the window is gone
 *   map ID          the window's map state: IsViewable, IsUnviewable, IsUnMapped, or gone
 *   frame ID        the window manager's frame around the window (_NET_FRAME_EXTENTS) as
 *                   "LEFT, RIGHT, TOP, BOTTOM" (as xprop prints it); nothing when it has none
 *   stacking        the window manager's windows in their stacking order, bottom first
 *                   (_NET_CLIENT_LIST_STACKING); nothing without a window manager
 *
 * A window that goes while it is asked about is left out: the X server's error for it is no
 * failure of the helper. An unknown question is answered "error: ..." before the ".". The helper
 * ends at the end of its input, or when the display goes. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <regex.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static Display* display;
static Atom net_wm_pid, net_frame_extents, net_client_list_stacking, net_wm_name, utf8_string;

/* A window gone between two questions is a common case, not an error: it is left out. */
static int ignore_error(Display* d, XErrorEvent* e)
{
    (void)d;
    (void)e;
    return 0;
}

/* Reads up to max items of a window's property of 32-bit items of that type; returns how many it
 * has, or -1 when it has none. */
static long items_of(Window w, Atom property, Atom type, long items[], long max)
{
    Atom actual;
    int format;
    unsigned long n, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(display, w, property, 0, max, False, type, &actual, &format, &n, &after, &data)
            != Success
        || !data || format != 32 || actual != type) {
        if (data)
            XFree(data);
        return -1;
    }
    for (unsigned long i = 0; i < n; ++i)
        items[i] = ((long*)data)[i];
    XFree(data);
    return (long)n;
}

static int viewable(Window w, XWindowAttributes* a)
{
    return XGetWindowAttributes(display, w, a) && a->map_state == IsViewable;
}

/* Whether the window's title (its EWMH name, else its ICCCM one) matches. */
static int title_matches(Window w, const regex_t* pattern)
{
    Atom type;
    int format, matched = 0;
    unsigned long n, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(display, w, net_wm_name, 0, 4096, False, utf8_string, &type, &format, &n, &after, &data)
            == Success
        && data && type == utf8_string && format == 8) {
        matched = regexec(pattern, (const char*)data, 0, NULL, 0) == 0;
        XFree(data);
        return matched;
    }
    if (data)
        XFree(data);
    XTextProperty text;
    if (!XGetWMName(display, w, &text))
        return 0;
    char** list = NULL;
    int count = 0;
    if (text.nitems > 0 && XmbTextPropertyToTextList(display, &text, &list, &count) >= Success && list) {
        for (int i = 0; i < count && !matched; ++i)
            matched = regexec(pattern, list[i], 0, NULL, 0) == 0;
        XFreeStringList(list);
    }
    if (text.value)
        XFree(text.value);
    return matched;
}

enum search { BY_PID, BY_TITLE };

/* Every window below the given one, depth first, each before its own children. */
static void walk(Window parent, enum search by, long pid, const regex_t* pattern)
{
    Window root, up, *children = NULL;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        const Window w = children[i];
        XWindowAttributes a;
        long item;
        if (viewable(w, &a)) {
            if (by == BY_PID && items_of(w, net_wm_pid, XA_CARDINAL, &item, 1) == 1 && item == pid)
                printf("%lu %dx%d\n", w, a.width, a.height);
            else if (by == BY_TITLE && title_matches(w, pattern))
                printf("%lu\n", w);
        }
        walk(w, by, pid, pattern);
    }
    if (children)
        XFree(children);
}

static void focus(void)
{
    Window w;
    int revert;
    XGetInputFocus(display, &w, &revert);
    const Window top = DefaultRootWindow(display);
    while (w != None && w != PointerRoot && w != top) {
        XClassHint hint;
        if (XGetClassHint(display, w, &hint)) {
            XFree(hint.res_name);
            XFree(hint.res_class);
            printf("%lu\n", w);
            return;
        }
        Window root, parent, *children = NULL;
        unsigned int count;
        if (!XQueryTree(display, w, &root, &parent, &children, &count))
            return;
        if (children)
            XFree(children);
        w = parent;
    }
}

static void answer(char* line)
{
    char* argument = strchr(line, ' ');
    if (argument)
        *argument++ = '\0';
    char* end = NULL;
    const unsigned long id = argument ? strtoul(argument, &end, 0) : 0;
    const int numeric = argument && end != argument && *end == '\0';
    if (!strcmp(line, "windows") && numeric) {
        walk(DefaultRootWindow(display), BY_PID, (long)id, NULL);
    } else if (!strcmp(line, "named") && argument) {
        regex_t pattern;
        if (regcomp(&pattern, argument, REG_EXTENDED | REG_ICASE | REG_NOSUB) != 0) {
            printf("error: a pattern that does not compile: %s\n", argument);
            return;
        }
        walk(DefaultRootWindow(display), BY_TITLE, 0, &pattern);
        regfree(&pattern);
    } else if (!strcmp(line, "focus") && !argument) {
        focus();
    } else if (!strcmp(line, "pointer") && !argument) {
        Window root, child;
        int x, y, wx, wy;
        unsigned int mask;
        if (XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &wx, &wy, &mask))
            printf("%d %d\n", x, y);
    } else if (!strcmp(line, "corner") && numeric) {
        XWindowAttributes a;
        Window child;
        int x, y;
        if (XGetWindowAttributes(display, id, &a)
            && XTranslateCoordinates(display, id, a.root, -a.border_width, -a.border_width, &x, &y, &child))
            printf("%d %d\n", x, y);
    } else if (!strcmp(line, "map") && numeric) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display, id, &a))
            puts("gone");
        else
            puts(a.map_state == IsViewable ? "IsViewable" : a.map_state == IsUnviewable ? "IsUnviewable" : "IsUnMapped");
    } else if (!strcmp(line, "frame") && numeric) {
        long e[4];
        if (items_of(id, net_frame_extents, XA_CARDINAL, e, 4) == 4)
            printf("%ld, %ld, %ld, %ld\n", e[0], e[1], e[2], e[3]);
    } else if (!strcmp(line, "stacking") && !argument) {
        static long clients[4096];
        const long n = items_of(DefaultRootWindow(display), net_client_list_stacking, XA_WINDOW, clients, 4096);
        for (long i = 0; i < n; ++i)
            printf("%lu\n", (unsigned long)clients[i]);
    } else {
        printf("error: no such question: %s%s%s\n", line, argument ? " " : "", argument ? argument : "");
    }
}

int main(void)
{
    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "e2e_xquery: cannot open the display %s\n", getenv("DISPLAY") ? getenv("DISPLAY") : "");
        return 1;
    }
    XSetErrorHandler(ignore_error);
    net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
    net_frame_extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    net_client_list_stacking = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
    net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    utf8_string = XInternAtom(display, "UTF8_STRING", False);
    char line[4096];
    while (fgets(line, sizeof line, stdin)) {
        line[strcspn(line, "\n")] = '\0';
        answer(line);
        puts(".");
        fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
