// Parsing and writing exchange files of a Pictures section with many records: the cost must stay
// linear in the file's size, and parsing well ahead of inih's reading the same bytes into memory.

#include "platform/IniFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ini.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// About 100 bytes a record, as the driver's picture records run; every fourth entry closes a picture.
std::string PicturesFile(int records) {
    TIniFile file;
    const std::string payload(90, 'F');
    for (int key = 1; key <= records; ++key)
        file.WriteString("Pictures", std::to_string(key), key % 4 == 0 ? std::string() : payload);
    return file.Serialize();
}

void BM_ParsePictures(benchmark::State& state) {
    const std::string bytes = PicturesFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TIniFile file = TIniFile::Parse(bytes);
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// inih hands over each entry with its line's copy; keeping them is what reading the file into memory takes.
int KeepEntry(void* user, const char*, const char* name, const char* value) {
    static_cast<std::vector<std::pair<std::string, std::string>>*>(user)->emplace_back(name, value);
    return 1;
}

void BM_InihParsePictures(benchmark::State& state) {
    const std::string bytes = PicturesFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::pair<std::string, std::string>> entries;
        ini_parse_string(bytes.c_str(), KeepEntry, &entries);
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// The same file with CR alone ending its lines, as old Mac editors write it.
void BM_ParseCrOnlyPictures(benchmark::State& state) {
    std::string bytes = PicturesFile(static_cast<int>(state.range(0)));
    std::erase(bytes, '\n');
    for (auto _ : state) {
        TIniFile file = TIniFile::Parse(bytes);
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_ParseAndReadEveryKey(benchmark::State& state) {
    const std::string bytes = PicturesFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const TIniFile file = TIniFile::Parse(bytes);
        std::size_t total = 0;
        for (const AnsiString& key : file.ReadSection("pictures"))
            total += file.ReadString("PICTURES", key, {}).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_SerializePictures(benchmark::State& state) {
    const TIniFile file = TIniFile::Parse(PicturesFile(static_cast<int>(state.range(0))));
    std::size_t size = 0;
    for (auto _ : state) {
        const AnsiString text = file.Serialize();
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void BM_WriteAndSavePictures(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.xch");
    const std::string bytes = PicturesFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
        TIniFile::Parse(bytes).Save(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_LoadPictures(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.xch");
    const std::string bytes = PicturesFile(static_cast<int>(state.range(0)));
    TIniFile::Parse(bytes).Save(path);
    for (auto _ : state) {
        TIniFile file = TIniFile::Load(path);
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// 20 000 records make about 2 MB, 200 000 about 20 MB.
BENCHMARK(BM_ParsePictures)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InihParsePictures)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseCrOnlyPictures)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndReadEveryKey)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializePictures)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAndSavePictures)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPictures)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
