#pragma once
// Lifts its object's picture and those of its direct children in draw order above the UI panels, once
// when the object starts. The draw order within a layer is the widget depth, so the lift sets the depth.
#include "platform/core/Component.h"

class RenderFrontThanPanels : public mw::Component {
 public:
  int rQueue = 4000;  // the draw order to use; panels sit far below it

  // Sets the depth of the own widget and of every direct child's widget to rQueue.
  void Start() override;

  static void Register();
};
