#pragma once

class QSGImageNode;
class QSGNode;
class QQuickWindow;

// An item's image node for pictures it draws itself: `old` when the item has one, else a new
// node that owns its texture and filters it smoothly; `made` says whether it is new.
QSGImageNode *smoothImageNode(QSGNode *old, QQuickWindow &window, bool &made);
