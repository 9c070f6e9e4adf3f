#pragma once

// Xlib, for the tests that speak to the X server of their window system themselves (the window
// manager's frame and stacking, clicks through XTest). Include it after every Qt header: its
// macros (Bool, None, KeyPress, ...) would rewrite Qt's names, so they are taken back here.
#include <QList>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#undef Bool
#undef None
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef Expose
#undef Status
#undef Unsorted
#undef CursorShape

namespace quelmar {

/** The 32-bit items of an X property (windows, numbers), @p most at the most; none when it is not set. */
inline QList<long> xPropertyOf(Display *display, Window window, const char *name, Atom type, long most)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    QList<long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, 0), 0, most, 0, type, &actualType, &format,
                           &items, &after, &data) == Success
        && data && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto *numbers = reinterpret_cast<const long *>(data);
        for (unsigned long i = 0; i < items; ++i)
            values.append(numbers[i]);
    }
    if (data)
        XFree(data);
    return values;
}

} // namespace quelmar
