#pragma once
// The window's one family of icons: monochrome symbolic glyphs of one size, painted in the
// colour of the text beside them, so that they read on any toolbar colour. They come from the
// desktop's icon theme when it has the symbolic form of every name the window uses, and
// otherwise all from our own set (resources/icons/actions, one SVG per freedesktop name): a
// window never shows two families side by side, and looks the same with and without a theme.

#include <QColor>
#include <QIcon>
#include <QStringList>

enum class IconFamily { DesktopTheme, Bundled };

// True when the current icon theme holds this very name (Qt's lookup would otherwise accept
// a shorter name in its place: "media-optical" for "media-optical-burn-symbolic").
bool themeHasExactly(const QString& name);

// The desktop's theme when it has "<name>-symbolic" for every name, else our own set (also
// when the theme is hicolor, the fallback of every theme, which is no desktop's own).
IconFamily chooseIconFamily(const QStringList& names);

// The glyph of a freedesktop name from the family, painted in the tint at every size a
// toolbar or a button asks for, with a faded form for disabled buttons; each size and form is
// drawn when first asked for.
QIcon symbolicIcon(const QString& name, IconFamily family, const QColor& tint);

// The path in our resources of the bundled glyph of a name.
QString bundledIconPath(const QString& name);

// The application's icon: the desktop theme's "tarnovix" when installed, else our PNGs from
// 16 to 256 pixels (which need no SVG support to load), each read when first asked for.
QIcon applicationIcon();
