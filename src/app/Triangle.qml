import QtQuick
import QtQuick.Shapes

// An upward-pointing triangle filling its box: the tail of a speech bubble.
Shape {
    id: triangle

    property color color: Theme.white

    layer.enabled: true
    layer.samples: 4

    ShapePath {
        fillColor: triangle.color
        strokeColor: "transparent"
        startX: triangle.width / 2
        startY: 0
        PathLine { x: triangle.width; y: triangle.height }
        PathLine { x: 0; y: triangle.height }
        PathLine { x: triangle.width / 2; y: 0 }
    }
}
