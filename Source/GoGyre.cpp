// The generation driver: prepares the run values and hands over to the grid type's geometry.
#include "GridParams.h"
#include "GridRun.h"
#include "GyreFilter.h"
#include "GyreFilterSuites.h"

namespace {

HostRealPoint EffectiveVP(const GridParams& params, float x, float y) {
  if (params.linkVPToStart != 0) {
    return {x + params.startX, y + params.startY};
  }
  return {x, y};
}

// The run values taken from the host: page, random page point and view centre. Failures of
// these calls leave the values at 0 and the run goes on.
void ReadDocumentValues(GridRun& run) {
  sAIDocument->GetDocumentPageSize(&run.pageSize);
  run.pageCenter = {run.pageSize.h / 2, run.pageSize.v / 2};
  const float r1 = sAIRandom->FloatRnd();
  const float r2 = sAIRandom->FloatRnd();
  run.randomPagePoint = {r1 * run.pageSize.h, r2 * run.pageSize.v};

  HostDocumentViewHandle view = nullptr;
  if (sAIDocumentView->GetNthDocumentView(0, &view) == kHostNoErr) {
    sAIDocumentView->GetDocumentViewCenter(view, &run.viewCenter);
  }
}

void ComputeRunValues(GridRun& run) {
  const GridParams& params = *run.params;
  run.cutoff = sAIRealMath->RealDivide(params.projectionCutoff, 100.0f);
  run.convergence = sAIRealMath->RealDivide(params.convergence, 100.0f);
  run.rotation = sAIRealMath->DegreeToRadian(params.rotation);
  run.lineOpacity = params.opacity1 / 100.0f;
  run.frameOpacity = params.opacity2 / 100.0f;
  run.vp1 = EffectiveVP(params, params.vp1X, params.vp1Y);
  run.vp2 = EffectiveVP(params, params.vp2X, params.vp2Y);
  run.inOffset = params.inAmount;
  run.outOffset = params.outAmount;
  run.swatchCount = sAISwatchList->CountSwatches(nullptr);
  run.anchorPull = sAIRealMath->RealDivide(params.ipFactor1, 100.0f);
  run.handlePull = sAIRealMath->RealDivide(params.ipFactor2, 100.0f);
  run.ipCenter = {params.ipCenterX, params.ipCenterY};
}

} // namespace

HostErr GenerateGrid(GridParams& params) {
  // The preview's art is already the filter's result.
  if (params.runFromFilter != 0 && params.previewPresent != 0) {
    params.previewPresent = 0;
    return kHostNoErr;
  }
  HostErr error = sAIUndo->UndoChanges();
  if (error != kHostNoErr) {
    return error;
  }

  GridRun run;
  run.params = &params;
  ReadDocumentValues(run);

  if (params.templateLayer != 0) {
    HostLayerHandle layer = nullptr;
    error = sAILayer->InsertLayer(nullptr, kHostPlaceAboveAll, &layer);
    if (error != kHostNoErr) {
      return error;
    }
    sAILayer->SetLayerIsTemplate(layer, 1);
  }

  ComputeRunValues(run);

  if (params.gridType == 0) {
    error = OnePointGrid(run);
  } else if (params.gridType == 1) {
    error = TwoPointGrid(run);
  }
  if (error != kHostNoErr) {
    return error;
  }

  // While the modal dialog is up the preview is only seen after an explicit redraw.
  if (params.runFromFilter == 0) {
    sAIDocument->RedrawDocument();
  }
  return kHostNoErr;
}

HostErr GyreFilter::GoGyre(HostFilterMessage* message) {
  // A go message without a parameter record has nothing to generate from.
  if (message->parameters == nullptr || *message->parameters == nullptr) {
    return kHostCantErr;
  }
  auto* params = reinterpret_cast<GridParams*>(*message->parameters);
  params->runFromFilter = 1;
  return GenerateGrid(*params);
}
