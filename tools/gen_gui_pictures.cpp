// Renders the program's own icons and cursors from their vector sources:
//
//   data/icons/icons.src     ->  data/icons/<16|24|32|48>/<name>.png
//   data/cursors/cursors.src ->  data/cursors/<name>.png and cursors.txt
//
// Built and run by scripts/gen_gui_pictures (Qt Gui only, no display needed).
//
// Source language, one command a line (lines starting with '#' are comments):
//   icon NAME                 a new icon, drawn on a 48 x 48 grid
//   cursor NAME HX HY         a new 32 x 32 cursor with its hot spot
//   shape NAME                a reusable group of drawing commands
//   use NAME                  draws a shape's commands here
//   pen COLOR WIDTH           outline (#rrggbb, #rrggbbaa or none)
//   brush COLOR               fill (or none)
//   rect X Y W H              round X Y W H R        ellipse X Y W H
//   poly X Y X Y ...          closed polygon         line X Y X Y ...  open line
//   arc X Y W H START SPAN    elliptic arc (degrees, counter-clockwise)
//   pie X Y W H START SPAN    pie slice
//   path M X Y L X Y Q CX CY X Y C C1X C1Y C2X C2Y X Y Z ...
// Pen and brush start as none at the beginning of every icon, cursor and
// shape use. Icons scale the grid to each size; cursors draw 1:1.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

struct TCommand {
  int Line;
  QStringList Words;
};

struct TPicture {
  QString Name;
  bool IsCursor = false;
  int HotX = 0, HotY = 0;
  std::vector<TCommand> Commands;
};

struct TSource {
  std::vector<TPicture> Pictures;
  std::map<QString, std::vector<TCommand>> Shapes;
};

[[noreturn]] void Fail(const QString& file, int line, const QString& message) {
  std::fprintf(stderr, "%s:%d: %s\n", qPrintable(file), line, qPrintable(message));
  std::exit(1);
}

TSource ReadSource(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) Fail(fileName, 0, "cannot open");
  TSource source;
  std::vector<TCommand>* target = nullptr;
  int lineNo = 0;
  QTextStream in(&file);
  while (!in.atEnd()) {
    ++lineNo;
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    if (words[0] == "icon" || words[0] == "cursor") {
      TPicture p;
      p.Name = words.value(1);
      p.IsCursor = words[0] == "cursor";
      if (p.Name.isEmpty() || (p.IsCursor && words.size() != 4)) Fail(fileName, lineNo, "bad picture header");
      if (p.IsCursor) {
        p.HotX = words[2].toInt();
        p.HotY = words[3].toInt();
      }
      source.Pictures.push_back(p);
      target = &source.Pictures.back().Commands;
    } else if (words[0] == "shape") {
      target = &source.Shapes[words.value(1)];
    } else {
      if (!target) Fail(fileName, lineNo, "command outside a picture");
      target->push_back({lineNo, words});
    }
  }
  return source;
}

QColor ParseColor(const QString& file, int line, const QString& word) {
  if (word == "none") return QColor(Qt::transparent);
  // #rrggbbaa: Qt reads eight digits as #aarrggbb, so the alpha moves first.
  const QString argb = word.size() == 9 ? "#" + word.mid(7, 2) + word.mid(1, 6) : word;
  const QColor c(argb);
  if (!c.isValid()) Fail(file, line, "bad colour " + word);
  return c;
}

QPainterPath ParsePath(const QString& file, int line, const QStringList& w) {
  QPainterPath path;
  auto num = [&](qsizetype i) {
    if (i >= w.size()) Fail(file, line, "path ends early");
    return w[i].toDouble();
  };
  for (qsizetype i = 1; i < w.size();) {
    const QString op = w[i++];
    if (op == "M") {
      path.moveTo(num(i), num(i + 1));
      i += 2;
    } else if (op == "L") {
      path.lineTo(num(i), num(i + 1));
      i += 2;
    } else if (op == "Q") {
      path.quadTo(num(i), num(i + 1), num(i + 2), num(i + 3));
      i += 4;
    } else if (op == "C") {
      path.cubicTo(num(i), num(i + 1), num(i + 2), num(i + 3), num(i + 4), num(i + 5));
      i += 6;
    } else if (op == "Z") {
      path.closeSubpath();
    } else {
      Fail(file, line, "bad path command " + op);
    }
  }
  return path;
}

void Run(QPainter& p, const QString& file, const TSource& source, const std::vector<TCommand>& commands,
         int depth = 0) {
  if (depth > 8) Fail(file, 0, "shapes nest too deep");
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::NoBrush);
  for (const TCommand& c : commands) {
    const QStringList& w = c.Words;
    std::vector<double> n;
    for (qsizetype i = 1; i < w.size(); ++i) n.push_back(w[i].toDouble());
    auto need = [&](size_t count) {
      if (n.size() < count) Fail(file, c.Line, w[0] + " needs " + QString::number(count) + " numbers");
    };
    const QString& op = w[0];
    if (op == "pen") {
      const QColor color = ParseColor(file, c.Line, w.value(1));
      QPen pen(color, w.value(2, "1").toDouble());
      pen.setJoinStyle(Qt::RoundJoin);
      pen.setCapStyle(Qt::RoundCap);
      p.setPen(color.alpha() == 0 ? QPen(Qt::NoPen) : pen);
    } else if (op == "brush") {
      const QColor color = ParseColor(file, c.Line, w.value(1));
      p.setBrush(color.alpha() == 0 ? QBrush(Qt::NoBrush) : QBrush(color));
    } else if (op == "rect") {
      need(4);
      p.drawRect(QRectF(n[0], n[1], n[2], n[3]));
    } else if (op == "round") {
      need(5);
      p.drawRoundedRect(QRectF(n[0], n[1], n[2], n[3]), n[4], n[4]);
    } else if (op == "ellipse") {
      need(4);
      p.drawEllipse(QRectF(n[0], n[1], n[2], n[3]));
    } else if (op == "poly" || op == "line") {
      if (n.size() < 4 || n.size() % 2) Fail(file, c.Line, op + " needs point pairs");
      QPolygonF points;
      for (size_t i = 0; i + 1 < n.size(); i += 2) points << QPointF(n[i], n[i + 1]);
      if (op == "poly")
        p.drawPolygon(points);
      else
        p.drawPolyline(points);
    } else if (op == "arc" || op == "pie") {
      need(6);
      const QRectF r(n[0], n[1], n[2], n[3]);
      if (op == "arc")
        p.drawArc(r, int(n[4] * 16), int(n[5] * 16));
      else
        p.drawPie(r, int(n[4] * 16), int(n[5] * 16));
    } else if (op == "path") {
      p.drawPath(ParsePath(file, c.Line, w));
    } else if (op == "use") {
      const auto it = source.Shapes.find(w.value(1));
      if (it == source.Shapes.end()) Fail(file, c.Line, "no shape " + w.value(1));
      p.save();
      Run(p, file, source, it->second, depth + 1);
      p.restore();
    } else {
      Fail(file, c.Line, "unknown command " + op);
    }
  }
}

QImage Render(const QString& file, const TSource& source, const TPicture& picture, int size, double grid) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / grid, size / grid);
  Run(p, file, source, picture.Commands);
  return image;
}

void Save(const QImage& image, const QString& fileName) {
  QDir().mkpath(QFileInfo(fileName).path());
  if (!image.save(fileName, "PNG")) Fail(fileName, 0, "cannot write");
}

}  // namespace

int main(int argc, char** argv) {
  const QString data = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("data");
  const QString iconFile = data + "/icons/icons.src";
  const TSource icons = ReadSource(iconFile);
  for (const TPicture& icon : icons.Pictures)
    for (int size : {16, 24, 32, 48})
      Save(Render(iconFile, icons, icon, size, 48), QString("%1/icons/%2/%3.png").arg(data).arg(size).arg(icon.Name));

  const QString cursorFile = data + "/cursors/cursors.src";
  const TSource cursors = ReadSource(cursorFile);
  QFile table(data + "/cursors/cursors.txt");
  if (!table.open(QIODevice::WriteOnly | QIODevice::Text)) Fail(table.fileName(), 0, "cannot write");
  QTextStream out(&table);
  out << "# Generated by scripts/gen_gui_pictures from cursors.src: name, hot-spot x, hot-spot y\n";
  for (const TPicture& cursor : cursors.Pictures) {
    Save(Render(cursorFile, cursors, cursor, 32, 32), QString("%1/cursors/%2.png").arg(data, cursor.Name));
    out << cursor.Name << ' ' << cursor.HotX << ' ' << cursor.HotY << '\n';
  }
  std::printf("%zu icons, %zu cursors\n", icons.Pictures.size(), cursors.Pictures.size());
  return 0;
}
