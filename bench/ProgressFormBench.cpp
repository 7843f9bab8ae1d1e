// The cost of advancing the progress window through an export run: 651 steps on a 373-pixel gauge.

#include "components/RymProgressForm.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ProgressFormExportRun(benchmark::State& state) {
    const auto form = TRymProgressForm::CreateAndShow(0, 651);
    for (auto _ : state) {
        form->SetPosition(0);
        for (int step = 0; step < 651; ++step)
            benchmark::DoNotOptimize(form->StepBy(1));
    }
    state.SetItemsProcessed(state.iterations() * 651);
}
BENCHMARK(BM_ProgressFormExportRun)->Unit(benchmark::kMillisecond);

void BM_ProgressFormCreateAndFree(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(TRymProgressForm::CreateAndShow(0, 13));
}
BENCHMARK(BM_ProgressFormCreateAndFree)->Unit(benchmark::kMillisecond);

} // namespace
