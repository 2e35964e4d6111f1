// The filter's two steps: asking for the parameters (the dialog) and generating the grid.
#pragma once

#include "hostapi/PluginMessages.h"

struct GridParams;

class GyreFilter {
public:
  // Makes sure the parameter record exists, runs the dialog, and on Cancel takes the preview
  // out again and restores the record ("STOP").
  HostErr GyreGetParms(HostFilterMessage* message);
  // The go step: generates the grid from the record, unless the dialog's preview already did.
  HostErr GoGyre(HostFilterMessage* message);
};

// The generation body shared by the go step and the live preview: takes out what the current
// message made so far, then draws the grid from `params`.
HostErr GenerateGrid(GridParams& params);
