// Rasterises SVG files at their intrinsic pixel size into straight-alpha PNGs: a palette
// PNG of at most 256 colours where that looks the same (libimagequant's quality, from its
// colour error, at least kPaletteQuality), else full RGBA. Flat cartoon art mostly fits a
// palette, at a third to a quarter of the bytes; soft gradients and photos stay RGBA.
//
//   svg2png IN.svg OUT.png          one file
//   svg2png < list                  batch: one "IN.svg<TAB>OUT.png" a line
//   --stats (first argument)        one line a file on stderr: format, bytes, colour error
//
// Batch mode keeps one process for hundreds of files (process start costs more
// than rendering a sprite). Every failure is reported with its file name; the
// exit status is 1 if any file failed.

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <libimagequant.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The lowest libimagequant quality (0-100, from the mean colour error) kept as a palette;
// at 90 the difference from full colour is about one step in 255 on average (measured
// with --stats), nothing a player can see at the game's scale.
constexpr int kPaletteQuality = 90;
bool printStats = false;

// Rows are packed without padding, four bytes a pixel in the order R, G, B, A, so pixel (x, y)
// starts at (y * width + x) * 4. The functions below all index by that rule.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, row-major
};

// Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA.
Image unpremultiply(cairo_surface_t* surface) {
    Image img;
    img.width = cairo_image_surface_get_width(surface);
    img.height = cairo_image_surface_get_height(surface);
    // Cairo chooses the row length in bytes and may pad it, so source rows are found by stride
    // while the output is packed by width.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < img.width; ++x) {
            // Reading the pixel as one native 32-bit word lets the shifts below pick the same
            // channels on either byte order.
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned c[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
            std::uint8_t* out = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            // Adding a / 2 rounds to nearest instead of down: a stored 64 at alpha 128 gives
            // (16320 + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero,
            // so it becomes black. The cap keeps a channel larger than its alpha from wrapping in
            // the byte.
            for (int i = 0; i < 3; ++i)
                out[i] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (c[i] * 255 + a / 2) / a));
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    return img;
}

// Fully transparent pixels take the colour of their visible neighbours, a few
// pixels deep, so that filtered scaling does not pull black into the edges.
void bleedEdges(Image& img, int passes) {
    const int w = img.width, h = img.height;
    // One flag a pixel, set when its colour may be passed on: at first the pixels with any alpha,
    // later also those filled by an earlier pass.
    std::vector<std::uint8_t> known(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < known.size(); ++i) known[i] = img.rgba[i * 4 + 3] != 0;
    for (int pass = 0; pass < passes; ++pass) {
        // Pixels filled in this pass are marked only in the copy, so they become sources in the
        // next pass. Marking them in place would let colour run right and down along the scan
        // order, much deeper than one pixel a pass.
        std::vector<std::uint8_t> next = known;
        bool changed = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (known[i]) continue;
                unsigned sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        // Neighbours beyond the border are left out, so edge and corner pixels
                        // average over fewer samples.
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t j = static_cast<size_t>(ny) * w + nx;
                        if (!known[j]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += img.rgba[j * 4 + c];
                        ++n;
                    }
                }
                if (n == 0) continue;
                // The plain average of the known neighbours, rounded down: 200 and 101 give 150.
                // Alpha is not touched, so the pixel stays fully transparent.
                for (int c = 0; c < 3; ++c) img.rgba[i * 4 + c] = static_cast<std::uint8_t>(sum[c] / n);
                next[i] = 1;
                changed = true;
            }
        }
        known.swap(next);
        // Nothing was filled, so further passes would find nothing either. A fully opaque or fully
        // transparent image ends here after its first pass.
        if (!changed) break;
    }
}

struct Palette {
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    std::vector<std::uint8_t> indices;  // one a pixel, row-major
    int quality = 0;
};

// A palette for the image if one keeps its look; empty colours otherwise. Pixels with no
// alpha all share one entry: the game premultiplies on load, so their colour never shows.
Palette quantize(const Image& img)
{
    Palette out;
    liq_attr* attr = liq_attr_create();
    liq_set_quality(attr, kPaletteQuality, 100);
    liq_image* image = liq_image_create_rgba(attr, img.rgba.data(), img.width, img.height, 0);
    liq_result* result = nullptr;
    if (image && liq_image_quantize(image, attr, &result) == LIQ_OK) {
        // Dithering would scatter dots over flat fills and cost bytes; the palette is fine enough.
        liq_set_dithering_level(result, 0.0f);
        out.indices.resize(img.rgba.size() / 4);
        if (liq_write_remapped_image(result, image, out.indices.data(), out.indices.size()) == LIQ_OK) {
            const liq_palette* pal = liq_get_palette(result);
            for (unsigned i = 0; i < pal->count; ++i) {
                out.colours.push_back({pal->entries[i].r, pal->entries[i].g, pal->entries[i].b});
                out.alphas.push_back(pal->entries[i].a);
            }
            out.quality = liq_get_quantization_quality(result);
        }
        liq_result_destroy(result);
    }
    if (image) liq_image_destroy(image);
    liq_attr_destroy(attr);
    // The tRNS chunk may stop at the last entry that is not opaque.
    while (!out.alphas.empty() && out.alphas.back() == 255) out.alphas.pop_back();
    return out;
}

// Mean and largest difference of the premultiplied colours, in steps of 255: what the
// game draws from either file.
void colourError(const Image& img, const Palette& pal, double& mean, int& largest)
{
    double sum = 0;
    largest = 0;
    for (size_t i = 0; i < pal.indices.size(); ++i) {
        const std::uint8_t* p = &img.rgba[i * 4];
        const unsigned k = pal.indices[i];
        const unsigned a = k < pal.alphas.size() ? pal.alphas[k] : 255;
        const unsigned q[3] = {pal.colours[k].red, pal.colours[k].green, pal.colours[k].blue};
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(int(p[c] * p[3] / 255) - int(q[c] * a / 255));
            sum += d;
            largest = std::max(largest, d);
        }
        const int d = std::abs(int(p[3]) - int(a));
        sum += d;
        largest = std::max(largest, d);
    }
    mean = pal.indices.empty() ? 0 : sum / double(pal.indices.size() * 4);
}

// The palette's indices when it has colours, else the image's RGBA pixels.
bool writePng(const Image& img, const Palette& pal, const std::string& path, std::string& error)
{
    const bool palette = !pal.colours.empty();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = "libpng failed on " + path;
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, img.width, img.height, 8, palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette) {
        png_set_PLTE(png, info, pal.colours.data(), int(pal.colours.size()));
        if (!pal.alphas.empty()) png_set_tRNS(png, info, pal.alphas.data(), int(pal.alphas.size()), nullptr);
    }
    // Unfiltered rows: flat art packs smaller that way, and the game decodes them at about
    // twice the speed of adaptively filtered ones (the first picture waits on that decode).
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    if (palette) png_set_compression_level(png, 9);
    png_write_info(png, info);
    const std::size_t stride = static_cast<size_t>(img.width) * (palette ? 1 : 4);
    const png_byte* rows = palette ? pal.indices.data() : img.rgba.data();
    for (int y = 0; y < img.height; ++y) png_write_row(png, rows + static_cast<size_t>(y) * stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

bool writeImage(const Image& img, const std::string& in, const std::string& out, std::string& error)
{
    const Palette pal = quantize(img);
    const bool palette = !pal.colours.empty();
    if (!writePng(img, pal, out, error)) return false;
    if (printStats) {
        double mean = 0;
        int largest = 0;
        if (palette) colourError(img, pal, mean, largest);
        FILE* f = std::fopen(out.c_str(), "rb");
        long bytes = 0;
        if (f && std::fseek(f, 0, SEEK_END) == 0) bytes = std::ftell(f);
        if (f) std::fclose(f);
        std::fprintf(stderr, "svg2png: %s\t%s\t%ld bytes\tquality %d\tmean error %.2f\tlargest %d\n", in.c_str(),
                     palette ? "palette" : "rgba", bytes, pal.quality, mean, largest);
    }
    return true;
}

bool intrinsicSize(RsvgHandle* handle, int& width, int& height, std::string& error) {
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        error = "the root element needs an absolute width and height";
        return false;
    }
    width = static_cast<int>(std::lround(w));
    height = static_cast<int>(std::lround(h));
    // Comparing with the rounded value tolerates floating-point noise but rejects real fractions:
    // 64.5 rounds to 65, is off by 0.5 and fails. Zero passes the comparison and is caught by the
    // sign checks.
    if (std::fabs(w - width) > 1e-6 || std::fabs(h - height) > 1e-6 || width <= 0 || height <= 0) {
        error = "width and height must be whole positive pixel counts";
        return false;
    }
    return true;
}

bool convert(const std::string& in, const std::string& out, std::string& error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(in.c_str(), &gerror);
    if (!handle) {
        error = gerror ? gerror->message : "cannot read";
        if (gerror) g_error_free(gerror);
        return false;
    }
    int width = 0, height = 0;
    bool ok = intrinsicSize(handle, width, height, error);
    if (ok) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
        if (!ok) {
            error = gerror ? gerror->message : "cannot render";
            if (gerror) g_error_free(gerror);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        if (ok) {
            Image img = unpremultiply(surface);
            bleedEdges(img, 3);
            ok = writeImage(img, in, out, error);
        }
        cairo_surface_destroy(surface);
    }
    g_object_unref(handle);
    return ok;
}

bool convertReporting(const std::string& in, const std::string& out) {
    std::string error;
    if (convert(in, out, error)) return true;
    std::cerr << "svg2png: " << in << ": " << error << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--stats") {
        printStats = true;
        --argc;
        ++argv;
    }
    if (argc == 3) return convertReporting(argv[1], argv[2]) ? 0 : 1;
    if (argc != 1) {
        std::cerr << "usage: svg2png IN.svg OUT.png | svg2png < lines of IN.svg<TAB>OUT.png\n";
        return 2;
    }
    bool allOk = true;
    std::string line;
    int lineNo = 0;
    while (std::getline(std::cin, line)) {
        ++lineNo;
        if (line.empty()) continue;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            std::cerr << "svg2png: line " << lineNo << ": expected IN.svg<TAB>OUT.png\n";
            allOk = false;
            continue;
        }
        allOk = convertReporting(line.substr(0, tab), line.substr(tab + 1)) && allOk;
    }
    return allOk ? 0 : 1;
}
