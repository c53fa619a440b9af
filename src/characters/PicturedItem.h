#pragma once

class QPainter;

// An item that can paint what it shows from pictures it keeps, without the scene graph: a
// glass backdrop copies such an item from them rather than grabbing it, which would cost a
// frame and a rebuild of the scene graph each time.
class PicturedItem {
public:
    virtual ~PicturedItem() = default;
    // Paints the item's pictures in its own coordinates, in points; fine detail may be left out.
    virtual void paintPictures(QPainter &painter) const = 0;
};
