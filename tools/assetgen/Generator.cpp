// Writes every asset of the table into an asset folder, then the manifest.
#include "tools/assetgen/Generator.h"

#include "tools/assetgen/AssetTable.h"
#include "tools/assetgen/Draw.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Produces the asset folder from the table: pictures are drawn and saved as PNG, sounds are
// synthesised and encoded, and the font is copied. generateAll loads the font, lets worker threads
// claim table entries through a shared counter, and passes each entry to makeOne, which picks the
// writer by kind. Once the workers have joined, it writes the manifest from the table and the
// finished files. writeContactSheet reads the PNGs back from disk, so it needs a folder that has
// already been generated.
bool renderPicture(const Asset& a, const fs::path& file, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, a.width, a.height);
    cairo_t* cr = cairo_create(surface);
    a.draw(cr, a.width, a.height);
    // A cairo context keeps its first error, so one check after drawing covers all the calls made
    // by the picture. It must be read before the context is destroyed.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, file.string().c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = a.path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

// Runs on several threads at once, so it reports through the caller's own error string and touches
// no shared state itself.
bool makeOne(const Asset& a, const GenerateOptions& options, std::string& error) {
    const fs::path file = fs::path(options.outDir) / a.path;
    std::error_code ec;
    // The error code is not checked here: if the folder is unusable, the write that follows fails
    // and names the asset.
    fs::create_directories(file.parent_path(), ec);
    switch (a.kind) {
        case AssetKind::Picture:
            return renderPicture(a, file, error);
        case AssetKind::Effect:
            if (!writeWav(file.string(), a.synth())) {
                error = a.path + ": cannot write WAV";
                return false;
            }
            return true;
        case AssetKind::Music:
            if (!writeMp3(file.string(), a.synth())) {
                error = a.path + ": cannot write MP3 (libsndfile without MPEG support?)";
                return false;
            }
            return true;
        case AssetKind::Font:
            // Without overwrite_existing, a second run into the same folder would fail on the font
            // already there. The call also resets the error code left by the directory step.
            fs::copy_file(options.fontSource, file, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                error = a.path + ": cannot copy " + options.fontSource + ": " + ec.message();
                return false;
            }
            return true;
    }
    return false;
}

}  // namespace

bool generateAll(const GenerateOptions& options, std::string& error) {
    // Loaded once before the threads start, because all of them draw text with the same global
    // font.
    if (!loadFont(options.fontSource)) {
        error = "cannot load font " + options.fontSource;
        return false;
    }
    const auto& table = assetTable();
    // Assets are independent, so a few workers share them; each output depends only on its own code.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::string firstError;
    std::mutex errorLock;
    // hardware_concurrency may return 0 when the count is unknown, so at least one worker runs; a
    // machine with 16 threads gets 8.
    unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < workers; ++i)
        pool.emplace_back([&] {
            // The atomic increment hands each index to one worker only. The failure flag is tested
            // first, so after an error assets in progress finish but idle workers claim no more.
            for (size_t k; !failed && (k = next++) < table.size();) {
                std::string err;
                if (!makeOne(table[k], options, err)) {
                    std::lock_guard<std::mutex> guard(errorLock);
                    // Testing the flag under the lock keeps the first recorded error when several
                    // workers fail together.
                    if (!failed) firstError = err;
                    failed = true;
                }
            }
        });
    // Joining before unloadFont matters: a running worker may still be using the font. It also
    // means the sizes below are read from finished files.
    for (auto& t : pool) t.join();
    unloadFont();
    // Stops before the manifest, so a failed run does not write a new one.
    if (failed) {
        error = firstError;
        return false;
    }

    std::ostringstream manifest;
    manifest << "# IcicleHopper assets: path<TAB>kind<TAB>size (pixels for pictures, bytes otherwise)\n";
    // Walks the table rather than the order of completion, so thread timing cannot change the line
    // order.
    for (const Asset& a : table) {
        const fs::path file = fs::path(options.outDir) / a.path;
        switch (a.kind) {
            case AssetKind::Picture:
                manifest << a.path << "\tpicture\t" << a.width << "x" << a.height << "\n";
                break;
            case AssetKind::Effect:
            case AssetKind::Music:
                manifest << a.path << "\tsound\t" << fs::file_size(file) << "\n";
                break;
            case AssetKind::Font:
                manifest << a.path << "\tfont\t" << fs::file_size(file) << "\n";
                break;
        }
    }
    // Binary mode keeps line ends as a single newline on every platform.
    std::ofstream out(fs::path(options.outDir) / "manifest.txt", std::ios::binary | std::ios::trunc);
    out << manifest.str();
    if (!out) {
        error = "cannot write manifest.txt";
        return false;
    }
    return true;
}

// Lays out the pictures whose path starts with `prefix` in rows of eight; an empty prefix selects
// every picture.
bool writeContactSheet(const std::string& outDir, const std::string& prefix, const std::string& sheetPath,
                       std::string& error) {
    const int cell = 140, label = 14, cols = 8;
    std::vector<const Asset*> chosen;
    for (const Asset& a : assetTable())
        if (a.kind == AssetKind::Picture && a.path.compare(0, prefix.size(), prefix) == 0)
            chosen.push_back(&a);
    if (chosen.empty()) {
        error = "no picture starts with " + prefix;
        return false;
    }
    // Rounds up so a partly filled last row still gets space: 17 pictures give (17 + 7) / 8 = 3
    // rows.
    const int rows = static_cast<int>((chosen.size() + cols - 1) / cols);
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cell, rows * (cell + label));
    cairo_t* cr = cairo_create(sheet);
    // A mid-tone checker shows both light and dark pictures and their transparency.
    for (int y = 0; y < rows * (cell + label); y += 10)
        for (int x = 0; x < cols * cell; x += 10) {
            setSource(cr, ((x + y) / 10) % 2 ? rgb(0x6F7F9A) : rgb(0x7D8DA8));
            cairo_rectangle(cr, x, y, 10, 10);
            cairo_fill(cr);
        }
    for (size_t i = 0; i < chosen.size(); ++i) {
        const Asset& a = *chosen[i];
        cairo_surface_t* pic =
            cairo_image_surface_create_from_png((fs::path(outDir) / a.path).string().c_str());
        // Column and row follow from the index: picture 9 is in column 1, row 1, at (140, 154).
        double x = (i % cols) * cell, y = (i / cols) * (cell + label);
        // A picture that cannot be read leaves its cell empty but still gets a label, so the gap
        // shows by name.
        if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
            double w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
            // Fits the picture inside 136 pixels, leaving a margin, and never enlarges it. A 272
            // by 136 picture is scaled by 0.5 to 136 by 68 and offset by (2, 36) to centre it.
            double s = std::min(1.0, std::min((cell - 4) / w, (cell - 4) / h));
            cairo_save(cr);
            cairo_translate(cr, x + (cell - w * s) / 2, y + (cell - h * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(pic);
        std::string name = fs::path(a.path).stem().string();
        // Labels use a system font, as this function does not depend on loadFont having run.
        cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        setSource(cr, rgb(0xFFFFFF));
        cairo_move_to(cr, x + 3, y + cell + 11);
        // Cuts long names to limit how far a label runs towards the next column.
        cairo_show_text(cr, name.substr(0, 26).c_str());
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(sheet, sheetPath.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace assetgen
